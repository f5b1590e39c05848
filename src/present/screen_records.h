// The screen's records: the frame being made and the one shown, how frames
// reach the screen, and how the picture sits in the window.
#pragma once

#include "arena/arena_records.h"
#include "core/state.h"

#include <allegro5/allegro.h>

// A ball of a frame: where, its fill, and whether it is a bullet's dot.
struct PictureBall {
  int32_t x;
  int32_t y;
  ALLEGRO_COLOR fill;
  bool dot;
};

// The most balls a frame draws: every snake part and the red head, the
// rival, the food and the bullets.
constexpr int pictureBallCapacity = snakeCapacity + 1 + rivalCapacity + 1 + bulletCapacity;

// Everything one frame shows, enough to tell two frames apart and to draw
// one again: the colour the screen was cleared to, then the title picture or
// the board, the balls, the game-over text, each over the ones before.
struct FramePicture {
  ALLEGRO_COLOR background;
  bool title;
  bool hasBoard;
  BoardKey board;
  int32_t ballCount;
  bool ballsOverflowed;
  PictureBall balls[pictureBallCapacity];
  bool gameOver;
};

// How frames reach the screen, chosen once at start-up (see present/picture.h):
// drawn call by call as they are made and shown, or noted, compared with the
// shown one and drawn only when they differ. Drawn as made is the zero value,
// so a state whose mode was never chosen draws as the reference path does.
enum class PictureMode { drawnAsMade, compared };

// What is on the screen, and the frame being made (see present/picture.h).
struct ScreenPicture {
  PictureMode mode;
  bool shownKnown; // false before the first frame and after a fade's frames
  bool showAgain;  // the window lost its picture: show it again
  // Compared frames on a screen that keeps the shown frame's pixels (a
  // browser's canvas): a changed frame draws only where it changed.
  bool changesOnly;
  FramePicture shown;
  FramePicture next;
};

// How the picture sits in the window (see present/window_fit.h).
struct WindowFit {
  int32_t scale;   // whole-number scale, 0 when the picture is shrunk
  int32_t offsetX; // the picture's top-left corner in the window
  int32_t offsetY;
  float shrink;           // the scale below 1, when the window is the smaller
  ALLEGRO_BITMAP *canvas; // the picture at its own size, while it is shrunk
  int32_t barsToClear;    // flips after a resize that clear the black bars too
};
