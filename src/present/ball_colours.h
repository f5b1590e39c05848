// The fills of the game's balls, shared by the game's drawing and the icon's,
// and the one test of two fills being the same.
#pragma once

#include <allegro5/allegro.h>

inline ALLEGRO_COLOR snakeYellow() { return al_map_rgb(252, 192, 13); }
inline ALLEGRO_COLOR headRed() { return al_map_rgb(255, 0, 0); }
inline ALLEGRO_COLOR rivalRed() { return al_map_rgb(252, 0, 0); }

// Exactly the same, channel by channel: the fills are made by al_map_rgb from
// the same numbers, so no tolerance is wanted.
inline bool sameColour(ALLEGRO_COLOR a, ALLEGRO_COLOR b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
