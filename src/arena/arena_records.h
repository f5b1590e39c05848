// The arena's records: the barriers in force, the layout they are built
// from, the board's fonts, and what the board's kept picture shows and keeps
// (arena/board_layer.h).
#pragma once

#include "core/state.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

struct Barrier {
  int32_t x;
  int32_t y;
  int32_t count; // element 0 only: the number of barriers in force
};

// The level layout tables: entry k is the centre of the top-left cell of
// barrier k. Filled once at start-up; nothing writes them after.
struct BarrierLayout {
  int32_t barrierX[barrierLayoutSize];
  int32_t barrierY[barrierLayoutSize];
};

// The three fonts the board is drawn with: the head-up labels, its numbers
// and the lives' symbols.
struct BoardFonts {
  ALLEGRO_FONT *hudFont;
  ALLEGRO_FONT *numberFont;
  ALLEGRO_FONT *symbolFont;
};

// What the board's kept picture shows: it is drawn again when any of it changes.
struct BoardKey {
  BoardFonts fonts;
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
  // Where the picture is kept when given: a window-sized part of a bitmap
  // shared with the ball sprites, lent by their owner, so that copies of
  // both go to the screen in one batch. Without it the layer makes a bitmap
  // of its own.
  ALLEGRO_BITMAP *room;
  bool drawn;
  BoardKey shown;
};
