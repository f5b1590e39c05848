// Comparing pictures pixel by pixel.
#pragma once

#include <allegro5/allegro.h>

// The pixels of the window-sized area where two bitmaps differ in colour
// (alpha is not compared: the screen has none of its own).
int countDifferingPixels(ALLEGRO_BITMAP *a, ALLEGRO_BITMAP *b);
