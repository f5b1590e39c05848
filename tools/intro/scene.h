// The title picture: the game's name, the two snakes on a hint of the
// playing field, and the keys.
#pragma once

#include <allegro5/allegro_font.h>

constexpr int kIntroWidth = 700;
constexpr int kIntroHeight = 530;

// Fonts loaded at their logical size times the drawing scale.
struct IntroFonts {
  ALLEGRO_FONT *title;  // display face, 66 px
  ALLEGRO_FONT *key;    // display face, 17 px, on the key caps
  ALLEGRO_FONT *action; // display face, 22 px
};

// Logical font sizes, in pixels of the final picture.
constexpr int kTitleSize = 66;
constexpr int kKeySize = 17;
constexpr int kActionSize = 22;

// Draws the whole picture onto the current target, which is scale times
// kIntroWidth x kIntroHeight.
void draw_intro(const IntroFonts &fonts, float scale);
