// A real window with the game's fonts, for the benchmarks that draw.
#pragma once

#include "game/game_state.h"

// Opens the 700 x 530 window and loads the fonts from the working directory
// into `state`; false (with a message) when either fails.
bool openBenchmarkWindow(GameState &state);

// CPU time of the whole process so far, every thread included, in seconds.
double processCpuSeconds();
