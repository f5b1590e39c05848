#include "game/event_loop.h"

#include "bullets/bullets.h"
#include "core/sound_output.h"
#include "game/play_frame.h"
#include "game/steering.h"
#include "game/title.h"
#include "platform/steady_clock.h"
#include "present/picture.h"
#include "present/window_fit.h"

namespace {

// Arrow presses count only while the controls are enabled. Releases always
// count: a release during a pause must not leave the arrow held for good.
void recordArrow(GameState &state, bool &held, bool pressed) {
  if (!pressed || state.controlsEnabled) {
    held = pressed;
  }
}

void handleKey(GameState &state, int keycode, bool pressed) {
  HeldKeys &keys = state.heldKeys;
  switch (keycode) {
  case ALLEGRO_KEY_ESCAPE:
    if (pressed) {
      state.quitRequested = true;
    }
    break;
  case ALLEGRO_KEY_ENTER:
    if (pressed && !state.gameStarted) {
      fadeTitleOut(state);
      state.gameStarted = true;
    }
    break;
  case ALLEGRO_KEY_SPACE:
    if (pressed && state.gameStarted) {
      fireBullet(state.bullets, state.snake[0]);
    }
    break;
  case ALLEGRO_KEY_LEFT:
    recordArrow(state, keys.left, pressed);
    break;
  case ALLEGRO_KEY_RIGHT:
    recordArrow(state, keys.right, pressed);
    break;
  case ALLEGRO_KEY_UP:
    recordArrow(state, keys.up, pressed);
    break;
  case ALLEGRO_KEY_DOWN:
    recordArrow(state, keys.down, pressed);
    break;
  default:
    break;
  }
}

} // namespace

void dispatchEvent(GameState &state, const ALLEGRO_EVENT &event) {
  switch (event.type) {
  case ALLEGRO_EVENT_TIMER:
    state.timerCount = event.timer.count;
    if (event.timer.source == state.frameTimer) {
      state.frameDue = true;
      applySteering(state.heldKeys, state.stats, headingFlags, state.snake);
    }
    break;
  case ALLEGRO_EVENT_DISPLAY_CLOSE:
    state.quitRequested = true;
    break;
  case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
    // Keys let go in another window are never heard here: count every arrow
    // as released, or a turn would keep finding two arrows held.
    state.heldKeys = {false, false, false, false};
    break;
  case ALLEGRO_EVENT_DISPLAY_EXPOSE:
  case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
    // Without a compositor an uncovered window comes back empty.
    notePictureLost(state);
    break;
  case ALLEGRO_EVENT_DISPLAY_RESIZE:
    acknowledgeWindowResize(state);
    notePictureLost(state);
    break;
  case ALLEGRO_EVENT_KEY_DOWN:
    handleKey(state, event.keyboard.keycode, true);
    break;
  case ALLEGRO_EVENT_KEY_UP:
    handleKey(state, event.keyboard.keycode, false);
    break;
  default:
    break;
  }
}

void runEventLoop(GameState &state) {
  ALLEGRO_EVENT event;
  do {
    al_wait_for_event(state.eventQueue, &event);
    steadyTickAsTimerEvent(event);
    dispatchEvent(state, event);
    keepSoundOutput();
    // At once, before the stage: a frame due now may rest two seconds first.
    showPictureAgainIfLost(state);
    if (state.gameStarted) {
      runPlayStage(state);
    } else {
      runTitleStage(state);
    }
  } while (!state.quitRequested);
}
