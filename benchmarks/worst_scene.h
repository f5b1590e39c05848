// The busiest play frame the game can meet: level 10 with its 18 barriers, a
// snake of 21 parts, a rival in play, five bullets in flight, and both
// snakes due to step.
#pragma once

#include "game/game_state.h"

// Fills the records of `state` (not its library handles) with that scene.
void buildWorstScene(GameState &state);

// The program-wide variables that go with it.
void setWorstSceneGlobals();
