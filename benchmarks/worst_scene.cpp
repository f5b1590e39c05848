#include "worst_scene.h"

#include "arena/barriers.h"

void buildWorstScene(GameState &s) {
  fillBarrierLayout(s.barrierLayout);
  buildBarriers(s.barrierLayout, 10, s.barriers);
  s.stats = PlayerStats{3, 4210, 21, 10, 37, 0};
  // Along the top two rows, clear of the barriers: head at column 10 heading
  // left, the body running right along row 0 and back along row 1.
  for (int i = 0; i <= 10; ++i) {
    s.snake[i] = {cellX(10 + i), cellY(0), headingLeft};
  }
  for (int i = 11; i < 21; ++i) {
    s.snake[i] = {cellX(20 - (i - 11)), cellY(1), 0};
  }
  s.food = Food{1, 19, 27, cellX(27), cellY(19), 0};
  s.rival = Rival{true, headingRight, rivalLength, false};
  for (int i = 0; i < rivalLength; ++i) {
    s.rivalBody[i] = {cellX(9 - i), cellY(18)};
  }
  for (int k = 0; k < rivalMoveCount; ++k) {
    s.rivalMoves[k].heading = k;
  }
  for (int b = 0; b < bulletCapacity; ++b) {
    s.bullets[b] = {cellX(2 + 5 * b), cellY(16), headingUp, true, bulletSpeed};
  }
  s.gameStarted = true;
  s.titleFadePending = false;
  s.quitRequested = false;
  s.frameDue = true;
  s.controlsEnabled = true;
  s.timerCount = 100000;
  s.nextPlayerMove = 0;
  s.nextRivalMove = 0;
  s.tailX = s.snake[20].x;
  s.tailY = s.snake[20].y;
}

void setWorstSceneGlobals() {
  headingFlags = headingOnly(headingLeft);
  rivalSpawnEnabled = false;
}
