// The event loop: one pass per event taken from the queue.
#pragma once

#include "game/game_state.h"

// Runs passes until a quit has been asked for at the end of one.
void runEventLoop(GameState &state);

// Applies one event to the state: timer ticks, the close button, keys, the
// window losing or regaining the keyboard focus, being uncovered and resized.
void dispatchEvent(GameState &state, const ALLEGRO_EVENT &event);
