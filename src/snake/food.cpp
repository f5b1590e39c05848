/*
 * Puts the food on a grid cell, either untested or kept away from the snake and the barriers. The
 * tested way first scans the whole grid for a cell that qualifies: if there is one, it draws
 * random cells until one passes, otherwise it counts the free cells and picks one by number. Both
 * ways draw from std::rand, so the number and order of draws affect whatever else uses that
 * sequence.
 */
#include "snake/food.h"

#include "arena/barriers.h"

#include "present/balls.h"

#include <cstdlib>

namespace {

// Sets the grid cell and its pixel centre together, so the two cannot disagree. The food's
// quadrant is left as it was.
void putFoodAt(Food &food, int32_t row, int32_t col) {
  food.row = row;
  food.col = col;
  food.y = cellY(row);
  food.x = cellX(col);
}

bool sharesRowOrColumnWithSnake(const SnakePart snake[], const PlayerStats &stats, int32_t x,
                                int32_t y) {
  for (int32_t i = 0; i < stats.length; ++i) {
    if (snake[i].x == x || snake[i].y == y) {
      return true;
    }
  }
  return false;
}

bool onSnake(const SnakePart snake[], const PlayerStats &stats, int32_t x, int32_t y) {
  for (int32_t i = 0; i < stats.length; ++i) {
    if (snake[i].x == x && snake[i].y == y) {
      return true;
    }
  }
  return false;
}

bool cellPassesRelocation(const SnakePart snake[], const PlayerStats &stats,
                          const Barrier barriers[], int32_t x, int32_t y) {
  // Stricter than being off the snake: a single part at (100, 90) rules out its whole row and
  // column, 30 + 20 - 1 = 49 of the 600 cells.
  return !sharesRowOrColumnWithSnake(snake, stats, x, y) && !isOnBarrier(barriers, x, y);
}

bool anyCellPassesRelocation(const SnakePart snake[], const PlayerStats &stats,
                             const Barrier barriers[]) {
  for (int32_t row = 0; row < gridRows; ++row) {
    for (int32_t col = 0; col < gridColumns; ++col) {
      if (cellPassesRelocation(snake, stats, barriers, cellX(col), cellY(row))) {
        return true;
      }
    }
  }
  return false;
}

// The fallback when every row or column is taken: one draw picks among the free
// cells in reading order. The field always has free cells, since a snake has at
// most 22 parts and the barriers cover at most 72 of the 600 cells.
void placeFoodOnFreeCell(Food &food, const SnakePart snake[], const PlayerStats &stats,
                         const Barrier barriers[]) {
  int32_t freeCells = 0;
  for (int32_t row = 0; row < gridRows; ++row) {
    for (int32_t col = 0; col < gridColumns; ++col) {
      const int32_t x = cellX(col);
      const int32_t y = cellY(row);
      freeCells += (!onSnake(snake, stats, x, y) && !isOnBarrier(barriers, x, y)) ? 1 : 0;
    }
  }
  // Guards the remainder below against division by zero; the food then stays where it is.
  if (freeCells == 0) {
    return;
  }
  // The pick is the number of free cells to pass over: with 2, the third one gets the food. Both
  // scans must accept the same cells, or the count and the pick would not match.
  int32_t pick = std::rand() % freeCells;
  for (int32_t row = 0; row < gridRows; ++row) {
    for (int32_t col = 0; col < gridColumns; ++col) {
      const int32_t x = cellX(col);
      const int32_t y = cellY(row);
      if (onSnake(snake, stats, x, y) || isOnBarrier(barriers, x, y)) {
        continue;
      }
      if (pick == 0) {
        putFoodAt(food, row, col);
        return;
      }
      --pick;
    }
  }
}

} // namespace

void placeFood(Food &food) {
  food.active = 1;
  // Two statements fix the order of the draws; as arguments of one call they could be evaluated in
  // either order.
  const int32_t row = std::rand() % gridRows;
  const int32_t col = std::rand() % gridColumns;
  putFoodAt(food, row, col);
}

void relocateFood(Food &food, const SnakePart snake[], const PlayerStats &stats,
                  const Barrier barriers[]) {
  // The loop below ends only if some cell can pass, so this check has to come first.
  if (!anyCellPassesRelocation(snake, stats, barriers)) {
    placeFoodOnFreeCell(food, snake, stats, barriers);
    return;
  }
  do {
    const int32_t row = std::rand() % gridRows;
    const int32_t col = std::rand() % gridColumns;
    putFoodAt(food, row, col);
  } while (!cellPassesRelocation(snake, stats, barriers, food.x, food.y));
}

bool snakeIsOnFood(const SnakePart &head, const Food &food) {
  return head.x == food.x && head.y == food.y;
}

void drawFood(const Food &food, FramePicture *balls) {
  // The food looks exactly like a part of the snake.
  drawBall(food.x, food.y, snakeYellow(), balls);
}
