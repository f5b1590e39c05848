/*
 * Each helper overwrites the live state directly, in cells turned to pixels by cellX and cellY,
 * and leaves the fields it does not name as they were. HeadPath instead only reads the state.
 */
#include "situations.h"

#include <climits>

void putFood(GameState &g, int col, int row) { g.food = {1, row, col, cellX(col), cellY(row), 0}; }

void putMealAndARivalAhead(GameState &g) {
  g.stats.lives = 2;
  putFood(g, 2, 4);
  putRival(g, headingUp, {{300, 250}, {300, 270}, {300, 290}, {300, 310}, {300, 330}});
}

void putMealBeforeLevelEleven(GameState &g) {
  g.stats.level = 10;
  g.stats.lives = 1;
  g.stats.length = 21;
  for (int i = 0; i <= 10; ++i) {
    g.snake[i] = {cellX(2), cellY(10 - i), i == 0 ? headingDown : 0};
  }
  // Part 10 lies on column 2, row 0 and part 11 on column 3, row 0, so the body turns without a
  // gap; 11 + 10 parts make the 21.
  for (int i = 11; i < 21; ++i) {
    g.snake[i] = {cellX(3), cellY(i - 11), 0};
  }
  putFood(g, 2, 12);
}

void holdPlayer(GameState &g) { g.nextPlayerMove = INT32_MAX; }

void putRival(GameState &g, int heading, std::initializer_list<Point> cells) {
  int i = 0;
  for (const Point &p : cells) {
    g.rivalBody[i++] = p;
  }
  g.rival.heading = heading;
  g.rival.length = rivalLength;
  setRivalInPlay(g.rival);
}

void setRivalInPlay(Rival &rival) {
  rival.active = true;
  rival.awaitingSpawn = false;
  rivalSpawnEnabled = false;
}

void holdRival(GameState &g) { g.nextRivalMove = INT32_MAX; }

void HeadPath::watch(const GameState &g) {
  const Cell head{g.snake[0].x, g.snake[0].y};
  // A pass in which the head has not moved adds nothing, so both lists grow together, one entry a
  // step.
  if (g.gameStarted && (cells.empty() || cells.back() != head)) {
    cells.push_back(head);
    counts.push_back(g.timerCount);
  }
}
