// The title picture: a moment of a game at level 2 as the window shows it
// (the head-up bar, the wall of crossed squares, the white field with its
// barrier block, the snake firing at the rival, the food), with the game's
// name over the field and the legend of the four keys under it.
#pragma once

#include <allegro5/allegro_font.h>

constexpr int introWidth = 700;
constexpr int introHeight = 530;

// Fonts loaded at their logical size times the drawing scale.
struct IntroFonts {
  ALLEGRO_FONT *title;  // the display face (5cent.ttf), titleSize
  ALLEGRO_FONT *key;    // the display face, keySize, on the key caps
  ALLEGRO_FONT *action; // the display face, actionSize
  ALLEGRO_FONT *hud;    // the display face at the head-up labels' size
  ALLEGRO_FONT *number; // the number face (font.ttf) at the head-up size
  ALLEGRO_FONT *symbol; // the lives face (val.ttf) at the head-up size
};

// Logical font sizes, in pixels of the final picture; the head-up bar's are
// the game's own.
constexpr int titleSize = 84;
constexpr int keySize = 17;
constexpr int actionSize = 22;
constexpr int hudSize = 18;
constexpr int numberSize = 22;
constexpr int symbolSize = 22;

// Draws the whole picture onto the current target, which is scale times
// introWidth x introHeight.
void drawIntro(const IntroFonts &fonts, float scale);
