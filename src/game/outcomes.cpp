#include "game/outcomes.h"

#include "core/sound.h"
#include "present/game_over_text.h"
#include "present/picture.h"
#include "present/window_fit.h"
#include "snake/snake.h"

namespace {
constexpr double outcomeRest = 2.0;
}

void loseLife(GameState &state) {
  playEffect(failureSample, 0.5f);
  state.controlsEnabled = false;
  restShowingPicture(state, outcomeRest);
  resetSnake(state.stats, state.snake);
  state.stats.lives -= 1;
}

void showGameOver(GameState &state) {
  state.controlsEnabled = false;
  restShowingPicture(state, outcomeRest);
  if (framesAreCompared()) {
    state.picture.next.gameOver = true;
    showNextFrame(state);
    return;
  }
  drawGameOverText(state);
  showBackBuffer(state);
  al_clear_to_color(al_map_rgb(0, 0, 0));
}

void levelUp(GameState &state) {
  state.stats.level += 1;
  resetSnake(state.stats, state.snake);
  playEffect(levelupSample, 1.0f);
}
