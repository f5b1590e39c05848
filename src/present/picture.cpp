#include "present/picture.h"

#include "arena/barriers.h"
#include "arena/board_layer.h"
#include "platform/steady_clock.h"
#include "platform/window_cover.h"
#include "present/balls.h"
#include "present/game_over_text.h"
#include "present/window_fit.h"

namespace {

bool sameBalls(const FramePicture &a, const FramePicture &b) {
  if (a.ballCount != b.ballCount) {
    return false;
  }
  for (int32_t k = 0; k < a.ballCount; ++k) {
    const PictureBall &p = a.balls[k];
    const PictureBall &q = b.balls[k];
    if (p.x != q.x || p.y != q.y || p.dot != q.dot || !sameColour(p.fill, q.fill)) {
      return false;
    }
  }
  return true;
}

bool samePicture(const FramePicture &a, const FramePicture &b) {
  // A frame that lost balls cannot be told from another: it is always shown.
  if (a.ballsOverflowed || b.ballsOverflowed) {
    return false;
  }
  // The title picture and the board each cover the whole window.
  const bool covered = a.title || a.hasBoard;
  return (covered || sameColour(a.background, b.background)) && a.title == b.title &&
         a.hasBoard == b.hasBoard && (!a.hasBoard || sameBoardKey(a.board, b.board)) &&
         a.gameOver == b.gameOver && sameBalls(a, b);
}

// Draws a noted frame, from its background up. The screen is cleared here
// rather than after a frame is shown: a browser's canvas shows whatever was
// drawn last, so a shown frame must stay untouched until the next one. The
// title picture and the board each cover the whole picture with opaque
// pixels, so under them it is not cleared at all: in a big window a software
// renderer spends as long on that clear as on the flip.
void drawFrame(GameState &state, const FramePicture &p) {
  clearBarsIfDue(state);
  if (!p.title && !p.hasBoard) {
    al_clear_to_color(p.background);
  }
  if (p.title) {
    al_draw_bitmap(state.introImage, 0, 0, 0);
  }
  if (p.hasBoard) {
    drawBoardOf(state.boardLayer, p.board, state.barrierX, state.barrierY);
  }
  if (p.ballCount > 0) {
    batchBallDrawing(true);
    for (int32_t k = 0; k < p.ballCount; ++k) {
      const PictureBall &b = p.balls[k];
      if (b.dot) {
        drawBulletDot(b.x, b.y);
      } else {
        drawBall(b.x, b.y, b.fill);
      }
    }
    batchBallDrawing(false);
  }
  if (p.gameOver) {
    drawGameOverText(state);
  }
}

// The next frame starts anew on a screen cleared to `colour`, as after a flip.
void startNextFrame(GameState &state, ALLEGRO_COLOR colour) {
  FramePicture &next = state.picture.next;
  next.background = colour;
  next.title = false;
  next.hasBoard = false;
  next.ballCount = 0;
  next.ballsOverflowed = false;
  next.gameOver = false;
}

bool compared(const GameState &state) { return state.picture.mode == PictureMode::compared; }

// Frames drawn as made: shown, the bars painted if due, the screen cleared to
// `colour` for the next frame, as every shown frame is followed.
void showAsDrawn(GameState &state, ALLEGRO_COLOR colour) {
  showBackBuffer(state);
  clearBarsIfDue(state);
  al_clear_to_color(colour);
}

// The shown frame drawn and shown again.
void showFrameAgain(GameState &state) {
  ScreenPicture &screen = state.picture;
  screen.showAgain = false;
  if (!screen.shownKnown) {
    return; // a fade's frame: the next frame follows at once
  }
  drawFrame(state, screen.shown);
  showBackBuffer(state);
}

} // namespace

void choosePictureMode(GameState &state, bool gameKeepsPictures) {
  state.picture.mode = gameKeepsPictures ? PictureMode::compared : PictureMode::drawnAsMade;
  state.picture.shownKnown = false;
  startNextFrame(state, al_map_rgb(0, 0, 0));
}

void noteTitle(GameState &state) {
  if (compared(state)) {
    state.picture.next.title = true;
  } else {
    al_draw_bitmap(state.introImage, 0, 0, 0);
  }
}

void noteBoard(GameState &state, int32_t level) {
  if (!boardIsDrawnAt(level)) {
    return;
  }
  if (!compared(state)) {
    drawBoardLayered(state.boardLayer, state.barrierX, state.barrierY, state.hudFont,
                     state.numberFont, state.symbolFont, &state.stats, level, state.barriers);
    return;
  }
  buildBarriers(state.barrierX, state.barrierY, level, state.barriers);
  FramePicture &next = state.picture.next;
  next.hasBoard = true;
  next.board = boardKeyOf(state.hudFont, state.numberFont, state.symbolFont, &state.stats, level,
                          state.barriers);
}

void beginBalls(GameState &state) {
  if (compared(state)) {
    state.picture.next.ballCount = 0;
    state.picture.next.ballsOverflowed = false;
    collectBallsInto(&state.picture.next);
  }
}

void endBalls(GameState &state) {
  if (compared(state)) {
    collectBallsInto(nullptr);
  }
}

void noteGameOverText(GameState &state) {
  if (compared(state)) {
    state.picture.next.gameOver = true;
  } else {
    drawGameOverText(state);
  }
}

void endFrame(GameState &state) {
  ScreenPicture &screen = state.picture;
  if (!compared(state)) {
    showAsDrawn(state, al_map_rgb(0, 0, 0));
    return;
  }
  if (screen.shownKnown && !screen.showAgain && samePicture(screen.next, screen.shown)) {
    // The screen shows this frame already; the next starts as this one did.
    startNextFrame(state, screen.next.background);
    return;
  }
  drawFrame(state, screen.next);
  screen.shown = screen.next;
  screen.shownKnown = true;
  screen.showAgain = false;
  showBackBuffer(state);
  startNextFrame(state, al_map_rgb(0, 0, 0));
}

void showDrawnFrame(GameState &state, ALLEGRO_COLOR colour) {
  if (compared(state)) {
    // Not cleared after it is shown: a browser's canvas shows what was drawn
    // last, through the fade's rest. The next frame covers it or clears it
    // first, and paints the bars before it is drawn (drawFrame).
    showBackBuffer(state);
  } else {
    showAsDrawn(state, colour);
  }
  // The screen's picture is no longer one that can be drawn again.
  state.picture.shownKnown = false;
  startNextFrame(state, colour);
}

void notePictureLost(GameState &state) {
  if (compared(state)) {
    state.picture.showAgain = true;
  }
}

void showPictureAgainIfLost(GameState &state) {
  if (state.picture.showAgain) {
    showFrameAgain(state);
  }
}

void restShowingPicture(GameState &state, double seconds) {
  ALLEGRO_EVENT_QUEUE *displayEvents =
      compared(state) && windowCanBeUncovered() ? al_create_event_queue() : nullptr;
  if (displayEvents == nullptr) {
    al_rest(seconds);
    return;
  }
  al_register_event_source(displayEvents, al_get_display_event_source(state.display));
  // One deadline for the whole rest, however many pictures it shows, on the
  // clock the game's ticks keep.
  SteadyTimeout restEnds;
  initSteadyTimeout(restEnds, seconds);
  ALLEGRO_EVENT event;
  while (waitForEventUntilSteady(displayEvents, event, restEnds)) {
    if (event.type == ALLEGRO_EVENT_DISPLAY_RESIZE) {
      acknowledgeWindowResize(state); // the loop acknowledges it again later: harmless
      showFrameAgain(state);
    } else if (event.type == ALLEGRO_EVENT_DISPLAY_EXPOSE ||
               event.type == ALLEGRO_EVENT_DISPLAY_SWITCH_IN) {
      showFrameAgain(state);
    }
  }
  al_destroy_event_queue(displayEvents);
}
