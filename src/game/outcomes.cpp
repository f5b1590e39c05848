#include "game/outcomes.h"

#include "game/picture.h"
#include "game/sound.h"
#include "game/window_fit.h"
#include "snake/snake.h"

#include <allegro5/allegro_primitives.h>

namespace {
constexpr double outcomeRest = 2.0;
}

void loseLife(GameState &state) {
  playEffect(failureSample, 0.5f);
  state.controlsEnabled = false;
  al_rest(outcomeRest);
  resetSnake(state.stats, state.snake);
  state.stats.lives -= 1;
}

void drawGameOverText(GameState &state) {
  al_draw_filled_rectangle(0, 30, 700, 530, al_map_rgb(0, 0, 0));
  al_draw_textf(state.bannerFont, al_map_rgb(255, 255, 255), 110, 165, 0, "GAME OVER");
  al_draw_textf(state.hudFont, al_map_rgb(255, 255, 255), 270, 315, 0, "Press ESC to EXIT!");
}

void showGameOver(GameState &state) {
  state.controlsEnabled = false;
  al_rest(outcomeRest);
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
