#include "game/title.h"

#include "core/sound.h"
#include "game/asset_loading.h"
#include "present/picture.h"

#include <allegro5/allegro_primitives.h>

void fadeTitleIn(GameState &state) {
  state.fadeAlpha = 1.0f;
  do {
    const float a = state.fadeAlpha;
    al_draw_bitmap(state.introImage, 0, 0, 0);
    al_draw_filled_rectangle(0, 0, windowWidth, windowHeight, al_map_rgba_f(a, a, a, a));
    showDrawnFrame(state, al_map_rgb(0, 0, 0));
    al_rest(0.05);
    state.fadeAlpha = state.fadeAlpha - 0.25f;
  } while (state.fadeAlpha > 0);
}

void fadeTitleOut(GameState &state) {
  // ENTER may come before the title was ever shown.
  loadWhatTheTitleLeft(state);
  playEffect(okaySample, 1.0f);
  state.fadeAlpha = 0.0f;
  do {
    const float a = state.fadeAlpha;
    al_draw_bitmap(state.introImage, 0, 0, 0);
    al_draw_filled_rectangle(0, 0, windowWidth, windowHeight,
                             al_map_rgba_f(0, 0, static_cast<float>(a * 0.1), a));
    showDrawnFrame(state, al_map_rgb(0, 1, 1));
    al_rest(0.01);
    // Summed in double and stored as float: twenty frames, the last at 0.9500002.
    state.fadeAlpha = static_cast<float>(static_cast<double>(state.fadeAlpha) + 0.05);
  } while (state.fadeAlpha < 1.0f);
}

void runTitleStage(GameState &state) {
  al_play_sample_instance(themeInstance);
  if (state.titleFadePending) {
    fadeTitleIn(state);
    state.titleFadePending = false;
  }
  // Two timers bring 120 events a second; a flip that waits for the screen's
  // refresh would let them pile up. The title is shown only once the queue has
  // caught up, so keys always take effect at once, and always on the last pass.
  if (!state.quitRequested && !al_is_event_queue_empty(state.eventQueue)) {
    return;
  }
  noteTitle(state);
  endFrame(state);
  // The title is on the screen: the rest of start-up can follow unseen.
  loadWhatTheTitleLeft(state);
}
