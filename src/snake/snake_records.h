// The player's records: the snake's parts, the player's figures and the one
// piece of food.
#pragma once

#include "core/state.h"

struct SnakePart {
  int32_t x;
  int32_t y;
  int32_t heading; // kept up to date for part 0 only
};

struct PlayerStats {
  int32_t lives;
  int32_t score;
  int32_t length;
  int32_t level;
  int32_t murdered;
  int32_t quadrant;
};

struct Food {
  int32_t active;
  int32_t row;
  int32_t col;
  int32_t x;
  int32_t y;
  int32_t quadrant;
};
