/*
 * Applies the interruptions that the play frame decides on, changing the snake, lives and level in
 * the shared state.
 */
#include "game/outcomes.h"

#include "core/sound.h"
#include "present/picture.h"
#include "snake/snake.h"

namespace {
constexpr double outcomeRest = 2.0;
}

void loseLife(GameState &state) {
  playEffect(failureSample, 0.5f);
  // Arrow presses are ignored from here until applyStartGate finds the head on a start cell.
  state.controlsEnabled = false;
  restShowingPicture(state, outcomeRest);
  resetSnake(state.stats, state.snake);
  state.stats.lives -= 1;
}

void showGameOver(GameState &state) {
  state.controlsEnabled = false;
  restShowingPicture(state, outcomeRest);
  noteGameOverText(state);
  endFrame(state);
}

void levelUp(GameState &state) {
  state.stats.level += 1;
  resetSnake(state.stats, state.snake);
  playEffect(levelupSample, 1.0f);
}
