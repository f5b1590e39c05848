// The picture on the screen. When the game keeps its own pictures off the
// screen (the ball sprites and the board's layer), a frame is first noted as
// what it would show; it is drawn and shown only when that differs from what
// the screen already shows, or when the window has lost its picture. Without
// kept pictures every frame is drawn and shown as it is made.
#pragma once

#include "core/state.h"
#include "present/picture_mode.h"

// The next frame starts anew on a screen cleared to `colour`, as after a flip.
void startNextFrame(GameState &state, ALLEGRO_COLOR colour);

// A frame was shown by other means (the fades): the screen's picture is no
// longer one that can be drawn again, and the next frame starts on `colour`.
void noteFrameShownElsewhere(GameState &state, ALLEGRO_COLOR colour);

// The board of the frame being made, with the barrier list rebuilt as
// drawBoard rebuilds it.
void noteBoard(GameState &state, int32_t level);

// Between these two, the balls drawn go into the frame being made.
void startNotingBalls(GameState &state);
void stopNotingBalls();

// Shows the frame being made, unless the screen shows it already; then flips
// and clears the screen to black as every shown frame does.
void showNextFrame(GameState &state);

// After an expose or a switch back into the window: the shown frame is drawn
// and shown again.
void showFrameAgain(GameState &state);

// The whole program rests for `seconds`. Where frames are compared, a window
// uncovered or switched back into meanwhile gets its picture back at once:
// the rest waits on a queue of the display's events alone, which every event
// also reaches the main queue beside, so the loop still takes them all, in
// order, after the rest. Otherwise a plain al_rest.
void restShowingPicture(GameState &state, double seconds);
