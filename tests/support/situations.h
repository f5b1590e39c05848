// Quick ways for a scripted test to set up a situation in the live state from
// its per-pass callback, as if play had led there.
#pragma once

#include "core/state.h"

#include <initializer_list>

// The food on a cell.
void putFood(GameState &g, int col, int row);

// The player's snake never steps again.
void holdPlayer(GameState &g);

// A rival in play on the given cells, head first, stepping on its clock.
void putRival(GameState &g, int heading, std::initializer_list<Point> cells);

// The rival in play never steps again.
void holdRival(GameState &g);
