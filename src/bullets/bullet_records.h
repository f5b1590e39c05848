// A bullet of the player's five.
#pragma once

#include "core/state.h"

struct Bullet {
  int32_t x;
  int32_t y;
  int32_t heading;
  bool active;
  int32_t speed;
};
