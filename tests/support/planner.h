// A small player for soak runs: steers towards the food without running into
// anything it can see, and shoots the rival when it lies ahead.
#pragma once

#include "game/game_state.h"

struct Planner {
  int lastPressed = 0; // the arrow pressed last, not pressed again at once
  int64_t lastShotCount = -100;
  // What the last plan looked at; nothing to think about until it changes.
  int64_t lastLook[10] = {};

  // Looks at the state after a pass and injects the key events it wants.
  void play(const GameState &state);
};
