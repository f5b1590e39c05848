#include "game/play_frame.h"

#include "bullets/bullets.h"
#include "core/sound.h"
#include "game/outcomes.h"
#include "present/picture.h"
#include "rival/movement.h"
#include "rival/spawn.h"
#include "snake/food.h"
#include "snake/safety.h"
#include "snake/snake.h"

namespace {

// Whether the head is `steps` cells straight below the head's start cell.
bool headBelowStart(const SnakePart &head, int32_t steps) {
  const Point start = snakeStartCells[0];
  return head.x == start.x && head.y == start.y + steps * cellPitch;
}

void checkHitsIfRivalInPlay(GameState &state) {
  if (state.rival.active && !state.rival.awaitingSpawn) {
    checkBulletHits(state.stats, state.bullets, state.rival, state.rivalBody);
  }
}

void stepSnakeIfDue(GameState &state) {
  if (state.timerCount >= static_cast<int64_t>(state.nextPlayerMove)) {
    stepSnake(headingFlags, state.stats, state.snake, state.tailX, state.tailY);
    state.nextPlayerMove = static_cast<int32_t>(state.timerCount + playerMovePeriod);
  }
}

void moveRivalIfDue(GameState &state) {
  if (state.timerCount >= static_cast<int64_t>(state.nextRivalMove)) {
    moveRival(state.rival, state.rivalBody, state.rivalMoves, state.moveChoice, state.food,
              state.barriers, state.nextRivalMove, state.timerCount);
  }
}

// Outcome of a safe frame with no meal: everything moves on its clock and the
// whole picture is built and shown. Moving and drawing interleave in the
// frame's fixed order: the snake steps before any ball is drawn, but the
// rival steps after the snake is drawn (which runs the safety check once per
// part), just before it is drawn itself, and the bullets fly after the rival
// is drawn, before the food and the bullets are.
void runMovingFrame(GameState &state) {
  stepSnakeIfDue(state);
  FramePicture *balls = beginBalls(state);
  drawSnake(state.snake, state.stats, state.barriers, state.rivalBody, state.rival, balls);
  if (state.rival.active) {
    moveRivalIfDue(state);
    drawRival(state.rival, state.rivalBody, balls);
  }
  moveBullets(state.bullets);
  drawFood(state.food, balls);
  drawBullets(state.bullets, balls);
  endFrame(state);
}

} // namespace

void applyStartGate(GameState &state) {
  const SnakePart &head = state.snake[0];
  // The first two steps of every fresh snake go straight down.
  if ((headBelowStart(head, 0) || headBelowStart(head, 1)) && state.stats.length == startLength) {
    headingFlags = headingOnly(headingDown);
    state.controlsEnabled = true;
  }
  if (headBelowStart(head, 2) || headBelowStart(head, 3)) {
    state.controlsEnabled = true;
  }
}

void runPlayStage(GameState &state) {
  al_play_sample_instance(soundtrackInstance);
  applyStartGate(state);
  applyFoodColumnPenalty(state.rival, state.rivalBody, state.food, state.stats);
  if (!state.frameDue || !al_is_event_queue_empty(state.eventQueue)) {
    return;
  }
  runPlayFrame(state);
}

void runPlayFrame(GameState &state) {
  trySpawnRival(state.stats, state.food, state.snake, state.barriers, state.rival, state.rivalBody,
                state.spawnRegion);
  if (state.stats.length >= levelUpLength) {
    levelUp(state); // the next empty-queue pass runs a frame at once
    return;
  }
  state.frameDue = false;
  noteBoard(state, state.stats.level);
  if (!snakeIsSafe(state.stats, state.snake, state.barriers, state.rivalBody, state.rival)) {
    if (state.stats.lives == 1) {
      showGameOver(state);
      checkHitsIfRivalInPlay(state);
    } else {
      loseLife(state);
    }
    return;
  }
  if (snakeIsOnFood(state.snake[0], state.food)) {
    // A meal shows nothing new: the growth appears in the next frame.
    relocateFood(state.food, state.snake, state.stats, state.barriers);
    growSnake(state.stats, state.snake, state.tailX, state.tailY);
  } else {
    runMovingFrame(state);
  }
  checkHitsIfRivalInPlay(state);
}
