// The arena's records: the barriers in force, and what the board's kept
// picture shows and keeps (arena/board_layer.h).
#pragma once

#include "core/state.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

struct Barrier {
  int32_t x;
  int32_t y;
  int32_t count; // element 0 only: the number of barriers in force
};

// What the board's kept picture shows: it is drawn again when any of it changes.
struct BoardKey {
  const ALLEGRO_FONT *hudFont;
  const ALLEGRO_FONT *numberFont;
  const ALLEGRO_FONT *symbolFont;
  int32_t lives;
  int32_t score;
  int32_t length;
  int32_t level;
  int32_t murdered;
  int32_t levelArgument;
  int32_t barrierCount;
  Barrier barriers[barrierLayoutSize];
};

struct BoardLayer {
  ALLEGRO_BITMAP *bitmap;
  bool drawn;
  BoardKey shown;
};
