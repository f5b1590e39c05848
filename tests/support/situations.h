// Quick ways for a scripted test to set up a situation in the live state from
// its per-pass callback, as if play had led there.
#pragma once

#include "game/game_state.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// A cell of the field by its pixel position (x, y).
using Cell = std::pair<int, int>;

// The seed puts the first food out of the snake's way down column 2.
constexpr unsigned int quietSeed = 4;

// Every cell the head has been on while the game runs, in order, with the
// timer count of the pass that first saw it there.
struct HeadPath {
  std::vector<Cell> cells;
  std::vector<int64_t> counts;
  void watch(const GameState &g);
};

// The food on a cell.
void putFood(GameState &g, int col, int row);

// Two lives left, the food two cells below the snake's start, and a rival
// in play going up the middle of the field.
void putMealAndARivalAhead(GameState &g);

// Level 10 with one life left: a snake of 21 parts, its head on column 2,
// row 10, going down, its body up column 2 and back down column 3, and the
// food two cells below the head. The meal starts level 11.
void putMealBeforeLevelEleven(GameState &g);

// The player's snake never steps again.
void holdPlayer(GameState &g);

// The rival in play: spawned, and no other spawned while it lives.
void setRivalInPlay(Rival &rival);

// A rival in play on the given cells, head first, stepping on its clock.
void putRival(GameState &g, int heading, std::initializer_list<Point> cells);

// The rival in play never steps again.
void holdRival(GameState &g);
