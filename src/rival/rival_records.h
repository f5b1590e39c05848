// The rival's records: whether and how it is in play, and the moves it weighs
// at every step. Its body is a list of points (core/state.h).
#pragma once

#include "core/state.h"

struct Rival {
  bool active;
  int32_t heading;
  int32_t length;
  bool awaitingSpawn;
};

struct RivalMove {
  int32_t x;
  int32_t y;
  int32_t distance;
  bool blocked;
  int32_t heading;
};

struct MoveChoice {
  bool left;
  bool right;
  bool up;
  bool down;
  int32_t upDistance;
  int32_t downDistance;
  int32_t leftDistance;
  int32_t rightDistance;
};
