// What one run of the game knows: a GameState owned by the main routine for
// the whole run, composed of the modules' records and handed by reference to
// the operations that need a piece of it.
#pragma once

#include "arena/arena_records.h"
#include "bullets/bullet_records.h"
#include "present/screen_records.h"
#include "rival/rival_records.h"
#include "snake/snake_records.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

struct HeldKeys {
  bool left;
  bool right;
  bool up;
  bool down;
};

// Everything the main routine holds for the whole run.
struct GameState {
  ALLEGRO_DISPLAY *display;
  ALLEGRO_EVENT_QUEUE *eventQueue;
  ALLEGRO_TIMER *frameTimer;
  ALLEGRO_TIMER *secondTimer;
  ALLEGRO_BITMAP *introImage;
  BoardFonts boardFonts;
  ALLEGRO_FONT *bannerFont;

  SnakePart snake[snakeCapacity];
  PlayerStats stats;
  Food food;
  Bullet bullets[bulletCapacity];
  Rival rival;
  Point rivalBody[rivalCapacity];
  RivalMove rivalMoves[rivalMoveCount];
  MoveChoice moveChoice;
  HeldKeys heldKeys;
  Barrier barriers[barrierCapacity];
  BarrierLayout barrierLayout;

  bool gameStarted;
  bool titleFadePending;
  bool quitRequested;
  bool frameDue;
  bool controlsEnabled;
  int64_t timerCount;
  int32_t nextPlayerMove;
  int32_t nextRivalMove;
  int32_t tailX;
  int32_t tailY;
  int32_t spawnRegion;
  float fadeAlpha;

  // What the board's drawing keeps from frame to frame (see arena/board_layer.h).
  BoardLayer boardLayer;
  // What the screen shows, so an unchanged frame is neither drawn nor shown.
  ScreenPicture picture;
  // The picture scaled to a window of another size than its own.
  WindowFit fit;
};
