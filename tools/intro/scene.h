// The title picture: a moment of a game at level 2 as the window shows it
// (the head-up bar, the wall of crossed squares, the white field with its
// barrier block, the snake firing at the rival, the food), with the game's
// name over the field and the legend of the four keys under it.
#pragma once

#include <allegro5/allegro_font.h>

constexpr int kIntroWidth = 700;
constexpr int kIntroHeight = 530;

// Fonts loaded at their logical size times the drawing scale.
struct IntroFonts {
  ALLEGRO_FONT *title;  // the display face (5cent.ttf), kTitleSize
  ALLEGRO_FONT *key;    // the display face, kKeySize, on the key caps
  ALLEGRO_FONT *action; // the display face, kActionSize
  ALLEGRO_FONT *hud;    // the display face at the head-up labels' size
  ALLEGRO_FONT *number; // the number face (font.ttf) at the head-up size
  ALLEGRO_FONT *symbol; // the lives face (val.ttf) at the head-up size
};

// Logical font sizes, in pixels of the final picture; the head-up bar's are
// the game's own.
constexpr int kTitleSize = 84;
constexpr int kKeySize = 17;
constexpr int kActionSize = 22;
constexpr int kHudSize = 18;
constexpr int kNumberSize = 22;
constexpr int kSymbolSize = 22;

// Draws the whole picture onto the current target, which is scale times
// kIntroWidth x kIntroHeight.
void draw_intro(const IntroFonts &fonts, float scale);
