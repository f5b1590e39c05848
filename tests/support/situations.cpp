#include "situations.h"

#include <climits>

void putFood(GameState &g, int col, int row) { g.food = {1, row, col, cellX(col), cellY(row), 0}; }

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
  if (g.gameStarted && (cells.empty() || cells.back() != head)) {
    cells.push_back(head);
    counts.push_back(g.timerCount);
  }
}
