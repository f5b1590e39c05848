#include "present/picture.h"

#include "arena/barriers.h"
#include "arena/board_layer.h"
#include "platform/kept_picture.h"
#include "platform/steady_clock.h"
#include "platform/window_cover.h"
#include "present/balls.h"
#include "present/game_over_text.h"
#include "present/window_fit.h"

#include <algorithm>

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
    drawBoardOf(state.boardLayer, p.board, state.barrierLayout);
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

// How far from its centre a ball's drawing can reach: a sprite covers the 24
// pixels around it, circles less; one more for safety.
constexpr int ballReach = 13;

struct Area {
  int x;
  int y;
  int w;
  int h;
};

// The areas a changed frame is drawn in: around every ball that moved, came
// or went, the head-up bar when its numbers changed, and around every ball
// that reaches into those; and the balls of the frame drawn there.
constexpr int changeCapacity = 2 * pictureBallCapacity + 1;
struct Changes {
  int count;
  Area areas[changeCapacity];
  bool ballDrawn[pictureBallCapacity];
};

bool samePictureBall(const PictureBall &p, const PictureBall &q) {
  return p.x == q.x && p.y == q.y && p.dot == q.dot && sameColour(p.fill, q.fill);
}

void addBallArea(Changes &c, const PictureBall &b) {
  c.areas[c.count++] = Area{b.x - ballReach, b.y - ballReach, 2 * ballReach, 2 * ballReach};
}

bool meets(const Area &a, const PictureBall &b) {
  return b.x - ballReach < a.x + a.w && a.x < b.x + ballReach && b.y - ballReach < a.y + a.h &&
         a.y < b.y + ballReach;
}

// Every ball of `now` that reaches into an area is drawn again, and the area
// around it joins the others, until no other ball reaches into them: then
// each ball drawn lies wholly inside the areas, where the board is put back
// under it first, and no ball is drawn over itself.
void closeOverBalls(const FramePicture &now, Changes &c) {
  for (bool grown = true; grown;) {
    grown = false;
    for (int32_t j = 0; j < now.ballCount; ++j) {
      for (int k = 0; k < c.count && !c.ballDrawn[j]; ++k) {
        if (meets(c.areas[k], now.balls[j])) {
          c.ballDrawn[j] = true;
          addBallArea(c, now.balls[j]);
          grown = true;
        }
      }
    }
  }
}

// Where the frame `now` can differ from the shown `was`, both over the board.
// Each ball of one is paired with an equal ball of the other where there is
// one; the unpaired ones changed. Outside the areas every pixel shows the
// board under the same paired balls in both frames, so it is the same in
// both if those are drawn in the same order (overlapping balls blend their
// edges in the order they are drawn); false when they are not, or when the
// board changed beyond the head-up bar's numbers: the frame is then drawn
// whole.
bool findChanges(const FramePicture &was, const FramePicture &now, Changes &c) {
  c.count = 0;
  int bar[4] = {0, 0, 0, 0};
  if (!sameBoardKey(was.board, now.board)) {
    if (!onlyHeadUpBarDiffers(was.board, now.board, bar)) {
      return false;
    }
    c.areas[c.count++] = Area{bar[0], bar[1], bar[2], bar[3]};
  }
  bool wasPaired[pictureBallCapacity] = {};
  bool nowPaired[pictureBallCapacity] = {};
  for (int32_t j = 0; j < now.ballCount; ++j) {
    for (int32_t i = 0; i < was.ballCount; ++i) {
      if (!wasPaired[i] && samePictureBall(was.balls[i], now.balls[j])) {
        wasPaired[i] = true;
        nowPaired[j] = true;
        break;
      }
    }
  }
  // The paired balls, in the order each frame draws them, must match.
  int32_t i = 0;
  for (int32_t j = 0; j < now.ballCount; ++j) {
    c.ballDrawn[j] = !nowPaired[j];
    if (!nowPaired[j]) {
      addBallArea(c, now.balls[j]);
      continue;
    }
    while (!wasPaired[i]) {
      ++i;
    }
    if (!samePictureBall(was.balls[i], now.balls[j])) {
      return false;
    }
    ++i;
  }
  for (int32_t k = 0; k < was.ballCount; ++k) {
    if (!wasPaired[k]) {
      addBallArea(c, was.balls[k]);
    }
  }
  closeOverBalls(now, c);
  return true;
}

// Whether the screen still shows `was` where `now` is to be drawn, with the
// window's drawing set up so that an area drawn alone covers the same pixels
// as in the whole frame: the picture at its own size or a whole-number scale
// (on the window, or on the canvas that is shrunk onto it), not shrunk
// straight onto the window, and no bars to paint.
bool changesCanBeDrawn(const GameState &state, const FramePicture &was, const FramePicture &now) {
  const ScreenPicture &screen = state.picture;
  const WindowFit &fit = state.fit;
  const bool onTheWindow = fit.canvas == nullptr;
  const bool wholeSteps = !onTheWindow || fit.scale >= 1 || fit.shrink == 0.0f; // 0: never fitted
  const bool barsDue = onTheWindow && fit.barsToClear > 0;
  return screen.changesOnly && screen.shownKnown && !screen.showAgain && wholeSteps && !barsDue &&
         was.hasBoard && now.hasBoard && !was.title && !now.title && !was.gameOver &&
         !now.gameOver && !was.ballsOverflowed && !now.ballsOverflowed;
}

// Draws `now` over the shown frame in its changed areas alone: the board's
// kept picture in all of them (where areas overlap the board is copied over
// itself, which changes nothing), then the balls drawn there, in the frame's
// order. One batch, whatever changed, when the board is kept in the sprites'
// sheet: a software renderer pays for every batch, however small. The
// blender is the one the balls are drawn with, under which the opaque board
// covers what is below.
void drawChanges(const GameState &state, const FramePicture &now, const Changes &c) {
  int32_t regions[changeCapacity][4];
  int count = 0;
  for (int k = 0; k < c.count; ++k) {
    // Kept inside the picture, which the kept board covers; a ball's part
    // outside it is clipped away, as in the whole frame.
    const Area &a = c.areas[k];
    const int left = std::max(a.x, 0);
    const int top = std::max(a.y, 0);
    const int right = std::min(a.x + a.w, windowWidth);
    const int bottom = std::min(a.y + a.h, windowHeight);
    if (right > left && bottom > top) {
      regions[count][0] = left;
      regions[count][1] = top;
      regions[count][2] = right - left;
      regions[count][3] = bottom - top;
      ++count;
    }
  }
  batchBallDrawing(true);
  copyBoardRegions(state.boardLayer, regions, count);
  for (int32_t b = 0; b < now.ballCount; ++b) {
    const PictureBall &ball = now.balls[b];
    if (!c.ballDrawn[b]) {
      continue;
    }
    if (ball.dot) {
      drawBulletDot(ball.x, ball.y);
    } else {
      drawBall(ball.x, ball.y, ball.fill);
    }
  }
  batchBallDrawing(false);
}

// Draws `now` where the screen shows `was`: only its changes where it can,
// else whole.
void drawFrameOver(GameState &state, const FramePicture &was, const FramePicture &now) {
  Changes changes;
  if (changesCanBeDrawn(state, was, now) && findChanges(was, now, changes) &&
      keepBoardPicture(state.boardLayer, now.board, state.barrierLayout)) {
    drawChanges(state, now, changes);
    return;
  }
  drawFrame(state, now);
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
  state.picture.changesOnly = gameKeepsPictures && screenKeepsShownPicture();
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
    drawBoardLayered(state.boardLayer, state.barrierLayout, state.boardFonts, &state.stats, level,
                     state.barriers);
    return;
  }
  buildBarriers(state.barrierLayout, level, state.barriers);
  FramePicture &next = state.picture.next;
  next.hasBoard = true;
  next.board = boardKeyOf(state.boardFonts, &state.stats, level, state.barriers);
}

FramePicture *beginBalls(GameState &state) {
  if (!compared(state)) {
    return nullptr;
  }
  state.picture.next.ballCount = 0;
  state.picture.next.ballsOverflowed = false;
  return &state.picture.next;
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
  drawFrameOver(state, screen.shown, screen.next);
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
