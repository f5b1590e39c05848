/*
 * Chooses the snake's next heading by scoring the cells next to its head, and turns the choice
 * into key events through injectInput. Each plan builds a fresh grid of blocked cells from the
 * state, drops moves into blocked cells to the bottom, marks down pockets too small for the snake,
 * and otherwise prefers the cell nearest the food. It then corrects the held arrows and may fire
 * one shot. What it remembers between calls keeps it from repeating a plan, a key press or a shot
 * too soon.
 */
#include "planner.h"

#include "arena/barriers.h"
#include "scripted_run.h"

#include <cstdlib>
#include <cstring>

namespace {

struct Step {
  int heading;
  int dx;
  int dy;
  int arrow;
};

// Indexed by heading in play(), and by k alongside the held keys, so the rows must stay in the
// order of the heading values: up, down, left, right.
constexpr Step steps[4] = {{headingUp, 0, -cellPitch, ALLEGRO_KEY_UP},
                           {headingDown, 0, cellPitch, ALLEGRO_KEY_DOWN},
                           {headingLeft, -cellPitch, 0, ALLEGRO_KEY_LEFT},
                           {headingRight, cellPitch, 0, ALLEGRO_KEY_RIGHT}};

// With none of the first three flags set the answer is right, so exactly one flag is expected to
// be set.
int currentHeading() {
  if (headingFlags.up) {
    return headingUp;
  }
  if (headingFlags.down) {
    return headingDown;
  }
  return headingFlags.left ? headingLeft : headingRight;
}

bool reverses(int a, int b) {
  return (a == headingUp && b == headingDown) || (a == headingDown && b == headingUp) ||
         (a == headingLeft && b == headingRight) || (a == headingRight && b == headingLeft);
}

// Cells the snake must not enter, as a grid: its body (less the tail, which
// moves on), the barriers and the rival.
struct Grid {
  bool blocked[gridRows][gridColumns];

  explicit Grid(const GameState &s) {
    std::memset(blocked, 0, sizeof blocked);
    for (int r = 0; r < gridRows; ++r) {
      for (int c = 0; c < gridColumns; ++c) {
        blocked[r][c] = isOnBarrier(s.barriers, cellX(c), cellY(r));
      }
    }
    // Stops one short of the length to leave the tail out; a snake of length 1 marks nothing.
    for (int i = 0; i + 1 < s.stats.length; ++i) {
      mark(s.snake[i].x, s.snake[i].y);
    }
    if (s.rival.active) {
      for (int k = 0; k < s.rival.length; ++k) {
        mark(s.rivalBody[k].x, s.rivalBody[k].y);
      }
    }
  }
  // The test comes first because it also keeps the indices in range: a part off the grid is
  // skipped, not written outside the array.
  void mark(int x, int y) {
    if (free(x, y)) {
      blocked[(y - firstCellY) / cellPitch][(x - firstCellX) / cellPitch] = true;
    }
  }
  // A position counts only if it falls exactly on a cell, so the divisions that turn it into a row
  // and column leave no remainder.
  bool inside(int x, int y) const {
    return x >= firstCellX && x <= cellX(gridColumns - 1) && y >= firstCellY &&
           y <= cellY(gridRows - 1) && (x - firstCellX) % cellPitch == 0 &&
           (y - firstCellY) % cellPitch == 0;
  }
  bool free(int x, int y) const {
    return inside(x, y) && !blocked[(y - firstCellY) / cellPitch][(x - firstCellX) / cellPitch];
  }
  // How many cells can be reached from (x, y): a dead end scores low.
  int room(int x, int y, int limit) const {
    bool seen[gridRows][gridColumns] = {};
    // A cell is marked as seen when it is pushed, not when it is popped, so it enters the stack
    // once at most and one slot per cell is enough.
    int stackX[gridRows * gridColumns];
    int stackY[gridRows * gridColumns];
    int top = 0;
    int found = 0;
    if (!free(x, y)) {
      return 0;
    }
    stackX[top] = x;
    stackY[top++] = y;
    seen[(y - firstCellY) / cellPitch][(x - firstCellX) / cellPitch] = true;
    // Stopping at the limit saves filling the whole board; a result equal to the limit means that
    // many cells or more.
    while (top > 0 && found < limit) {
      --top;
      const int cx = stackX[top];
      const int cy = stackY[top];
      ++found;
      for (const Step &st : steps) {
        const int nx = cx + st.dx;
        const int ny = cy + st.dy;
        if (free(nx, ny) && !seen[(ny - firstCellY) / cellPitch][(nx - firstCellX) / cellPitch]) {
          seen[(ny - firstCellY) / cellPitch][(nx - firstCellX) / cellPitch] = true;
          stackX[top] = nx;
          stackY[top++] = ny;
        }
      }
    }
    return found;
  }
};

} // namespace

void Planner::play(const GameState &s) {
  if (!s.gameStarted || s.stats.length < 1) {
    return;
  }
  if (!s.controlsEnabled) {
    lastPressed = 0; // presses now are dropped: press again once they count
  }
  // All values are widened to one type so that the array has no padding and can be compared as raw
  // bytes. The held keys share one number: up and left together give 1 + 4 = 5.
  const int64_t look[10] = {s.snake[0].x,
                            s.snake[0].y,
                            currentHeading(),
                            s.controlsEnabled,
                            s.heldKeys.up * 1 + s.heldKeys.down * 2 + s.heldKeys.left * 4 +
                                s.heldKeys.right * 8,
                            s.food.x,
                            s.food.y,
                            s.rivalBody[0].x,
                            s.rivalBody[0].y,
                            s.rival.active};
  // An unchanged look skips the shot below as well as the steering.
  if (std::memcmp(look, lastLook, sizeof look) == 0) {
    return;
  }
  std::memcpy(lastLook, look, sizeof look);
  const SnakePart &head = s.snake[0];
  const Grid grid(s);
  const int now = currentHeading();
  int best = now;
  // Lower than the worst score possible, so some move is chosen even when every way is blocked.
  long bestScore = -1000000;
  for (const Step &st : steps) {
    if (reverses(now, st.heading)) {
      continue;
    }
    const int nx = head.x + st.dx;
    const int ny = head.y + st.dy;
    long score = 0;
    if (!grid.free(nx, ny)) {
      score = -100000;
    } else {
      const int room = grid.room(nx, ny, s.stats.length + 8);
      // With length 4 the goal is 12 cells: a pocket of 5 scores -5000 + 500 = -4500 before the
      // distance is taken off, while 12 cells score 0. Blocked cells at -100000 still rank below
      // any pocket.
      score = room >= s.stats.length + 8 ? 0 : -5000 + room * 100;
      score -= std::abs(s.food.x - nx) + std::abs(s.food.y - ny);
    }
    if (st.heading == now) {
      score += 1; // no needless turns
    }
    if (score > bestScore) {
      bestScore = score;
      best = st.heading;
    }
  }
  // Hold exactly the arrow of the turn wanted, judged by what the game has
  // recorded as held (a press made while the controls are off is not).
  const int wanted = best == now ? 0 : steps[best].arrow;
  const bool held[4] = {s.heldKeys.up, s.heldKeys.down, s.heldKeys.left, s.heldKeys.right};
  // Releases go in before presses; injected events of the same moment are delivered in the order
  // they were injected.
  for (int k = 0; k < 4; ++k) {
    if (held[k] && steps[k].arrow != wanted) {
      injectInput(ALLEGRO_EVENT_KEY_UP, steps[k].arrow);
    }
  }
  for (int k = 0; k < 4; ++k) {
    if (!held[k] && steps[k].arrow == wanted && wanted != lastPressed) {
      injectInput(ALLEGRO_EVENT_KEY_DOWN, steps[k].arrow);
    }
  }
  // Going straight on stores 0, which lets the same arrow be pressed again for a later turn.
  lastPressed = wanted;

  // Shoot when a rival cell lies straight ahead of the way bullets fly.
  if (s.rival.active && s.timerCount - lastShotCount >= 6) {
    // A heading outside 0 to 3 falls back to row 1, down, and so never indexes past the table.
    const Step &fly = steps[(head.heading >= 0 && head.heading < 4) ? head.heading : 1];
    for (int k = 0; k < s.rival.length; ++k) {
      const int rx = s.rivalBody[k].x - head.x;
      const int ry = s.rivalBody[k].y - head.y;
      // In line on one axis, and on the side being flown to: flying up, dy is negative and so is
      // ry for a rival above, which makes the product positive.
      const bool ahead = (fly.dx == 0 && rx == 0 && ry * fly.dy > 0) ||
                         (fly.dy == 0 && ry == 0 && rx * fly.dx > 0);
      if (ahead) {
        injectInput(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE);
        injectInput(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_SPACE);
        // The next shot waits until the timer count has moved on by 6. The break keeps it to one
        // shot however many rival cells lie ahead.
        lastShotCount = s.timerCount;
        break;
      }
    }
  }
}
