// The picture on the screen, made one way for the whole run, chosen at
// start-up. Where the game keeps its own pictures off the screen (the ball
// sprites and the board's layer), frames are compared: each is first noted as
// what it would show, and drawn and shown only when that differs from what
// the screen shows already or the window has lost its picture; on a screen
// that still holds the shown frame (a browser's canvas), drawn only where it
// changed. Otherwise every frame is drawn call by call as it is made, and
// shown. The stages make their frames with the calls below alone, the same
// calls in either mode.
#pragma once

#include "game/game_state.h"

// Chooses the mode once, at start-up: compared when the game could make its
// own pictures, else drawn as made. The first frame starts on black.
void choosePictureMode(GameState &state, bool gameKeepsPictures);

// The parts of a frame, each over the ones before. The title picture:
void noteTitle(GameState &state);

// The board with its head-up bar and barriers, at the levels that have one
// (the barrier list rebuilt as drawBoard rebuilds it); nothing at the others.
void noteBoard(GameState &state, int32_t level);

// The frame's balls start here. Where frames are compared, the frame they
// are noted in, to be handed to every drawing of a ball that follows (they
// go into the frame in the order drawn); drawn as made, null: they are drawn
// on the screen.
FramePicture *beginBalls(GameState &state);

// The game-over frame's black field and text.
void noteGameOverText(GameState &state);

// Shows the frame, unless the screen shows it already; the next frame starts
// on a screen cleared to black, as after every shown frame.
void endFrame(GameState &state);

// A frame drawn straight onto the screen (the fades' veiled titles) is shown
// as drawn; the next frame starts on a screen cleared to `colour`.
void showDrawnFrame(GameState &state, ALLEGRO_COLOR colour);

// An expose, a switch back into the window or a resize: the picture is to be
// shown again, at once, where frames are compared (drawn as made, the next
// frame brings it back).
void notePictureLost(GameState &state);
void showPictureAgainIfLost(GameState &state);

// The whole program rests for `seconds`. Where frames are compared, a window
// uncovered, switched back into or resized meanwhile gets its picture back at
// once: the rest waits on a queue of the display's events alone; every such
// event also reaches the main queue, so the loop still takes them all, in
// order, after the rest. Its deadline is kept on the clock of the game's
// ticks (platform/steady_clock.h). Otherwise a plain al_rest, which sleeps
// its length of time whatever the calendar clock does.
void restShowingPicture(GameState &state, double seconds);
