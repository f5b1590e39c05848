// The picture in any size of window. It is always drawn in its own 700 x 530
// coordinates; a window of another size shows it scaled with its aspect kept,
// centred between black bars: by the largest whole number that fits, so every
// pixel becomes a crisp square block, or, when not even the picture's own size
// fits, scaled down smoothly. At 700 x 530 nothing changes at all.
#pragma once

#include "game/game_state.h"

// The scale and place of the picture in a window of the given size.
void choosePictureFit(int32_t width, int32_t height, WindowFit &fit);

// Sets the screen's drawing up for the window's present size.
void fitPictureToWindow(GameState &state);

// After the window manager resized the window: accepts the new size and fits
// the picture to it.
void acknowledgeWindowResize(GameState &state);

// Shows the back buffer: al_flip_display, with the scaled-down copy made first
// when the window is smaller than the picture.
void showBackBuffer(GameState &state);

// After a resize, the black bars of both of the window's buffers are painted
// once each, at the first two frames: before a compared frame is drawn, after
// a frame drawn as made is shown.
void clearBarsIfDue(GameState &state);
