/*
 * Advances the rival one cell per moveRival call and chooses its next heading greedily. The body
 * shifts, the head steps along the heading chosen by the call before, and only then are the new
 * head's four neighbours tested, measured and compared. The candidates are stored by heading code,
 * which is how their distances reach the right fields of MoveChoice. The food penalty stands apart
 * from the step and looks only at the head's column.
 */
#include "rival/movement.h"

#include "arena/barriers.h"
#include "core/sound.h"
#include "snake/food.h"

#include "present/balls.h"

#include <cstdlib>

namespace {

constexpr int32_t foodColumnPenalty = 50;
// The rival's lowest allowed centre is the last row's; higher ones are off.
constexpr int32_t rivalLowestY = 470;

bool onRivalBody(const Point rivalBody[], const Rival &rival, int32_t x, int32_t y) {
  for (int32_t i = 0; i < rival.length; ++i) {
    if (rivalBody[i].x == x && rivalBody[i].y == y) {
      return true;
    }
  }
  return false;
}

} // namespace

void applyFoodColumnPenalty(const Rival &rival, const Point rivalBody[], Food &food,
                            PlayerStats &stats) {
  if (!rival.active || rivalBody[0].x != food.x) {
    return;
  }
  // The new cell is drawn from the whole grid, so it can fall in the same column again, and the
  // next call then charges once more.
  placeFood(food);
  stats.score -= foodColumnPenalty;
  playEffect(faultSample, 1.0f);
}

void moveRival(Rival &rival, Point rivalBody[], RivalMove rivalMoves[], MoveChoice &moveChoice,
               const Food &food, const Barrier barriers[], int32_t &nextRivalMove,
               int64_t timerCount) {
  // The shift comes before the head's step, so that part 1 takes the cell the head is about to
  // leave.
  shiftRivalBody(rivalBody, rival.length);
  stepRivalHead(rivalBody[0], rival);
  findRivalMoves(rivalMoves, rivalBody, rival, barriers);
  measureRivalMoves(rivalMoves, food);
  // pickRivalMove only sets a flag and never clears one. A stale up flag would win in turnRival,
  // which tests up first.
  moveChoice.left = false;
  moveChoice.right = false;
  moveChoice.up = false;
  moveChoice.down = false;
  moveChoice.upDistance = rivalMoves[headingUp].distance;
  moveChoice.downDistance = rivalMoves[headingDown].distance;
  moveChoice.leftDistance = rivalMoves[headingLeft].distance;
  moveChoice.rightDistance = rivalMoves[headingRight].distance;
  pickRivalMove(moveChoice);
  turnRival(moveChoice, rival);
  nextRivalMove = static_cast<int32_t>(timerCount + rivalMovePeriod);
}

void shiftRivalBody(Point rivalBody[], int32_t length) {
  // Runs from the tail forwards, so each part copies its neighbour before that one is overwritten;
  // the other way round, the head's cell would spread over the whole body.
  for (int32_t i = length - 1; i >= 1; --i) {
    rivalBody[i] = rivalBody[i - 1];
  }
}

void stepRivalHead(Point &head, const Rival &rival) {
  // A code that is no heading leaves the head where it is; the step still sounds.
  const Point step = headingStep(rival.heading);
  head.x += step.x * cellPitch;
  head.y += step.y * cellPitch;
  playEffect(rivalRattleSample, 0.5f);
}

void findRivalMoves(RivalMove rivalMoves[], const Point rivalBody[], const Rival &rival,
                    const Barrier barriers[]) {
  // Candidate k is one cell the way heading code k points.
  for (int32_t k = 0; k < rivalMoveCount; ++k) {
    const Point step = headingStep(k);
    RivalMove &move = rivalMoves[k];
    move.x = rivalBody[0].x + step.x * cellPitch;
    move.y = rivalBody[0].y + step.y * cellPitch;
    // The tail's cell counts as blocked, although the next shift vacates it. The field's edge
    // values themselves are allowed.
    move.blocked = onRivalBody(rivalBody, rival, move.x, move.y) ||
                   isOnBarrier(barriers, move.x, move.y) || move.x < fieldLeft ||
                   move.x > fieldRight || move.y < fieldTop || move.y > rivalLowestY;
  }
}

void measureRivalMoves(RivalMove rivalMoves[], Food food) {
  for (int k = 0; k < rivalMoveCount; ++k) {
    RivalMove &move = rivalMoves[k];
    // Distance is counted along rows and columns in pixels: from (100, 90) to food at (160, 130)
    // it is 40 + 60 = 100.
    move.distance =
        move.blocked ? blockedDistance : std::abs(food.y - move.y) + std::abs(food.x - move.x);
  }
}

void pickRivalMove(MoveChoice &moveChoice) {
  const int32_t up = moveChoice.upDistance;
  const int32_t down = moveChoice.downDistance;
  const int32_t left = moveChoice.leftDistance;
  const int32_t right = moveChoice.rightDistance;
  // When all four ways are blocked, their distances are equal and the rival heads up regardless.
  if (up <= down && up <= left && up <= right) {
    moveChoice.up = true;
  } else if (down <= up && down <= left && down <= right) {
    moveChoice.down = true;
  } else if (left <= up && left <= down && left <= right) {
    moveChoice.left = true;
  } else {
    moveChoice.right = true;
  }
}

void turnRival(const MoveChoice &moveChoice, Rival &rival) {
  if (moveChoice.up) {
    rival.heading = headingUp;
  } else if (moveChoice.down) {
    rival.heading = headingDown;
  } else if (moveChoice.left) {
    rival.heading = headingLeft;
  } else if (moveChoice.right) {
    rival.heading = headingRight;
  }
}

void drawRival(const Rival &rival, const Point rivalBody[], FramePicture *balls) {
  if (!rival.active) {
    return;
  }
  for (int32_t i = 0; i < rival.length; ++i) {
    drawBall(rivalBody[i].x, rivalBody[i].y, rivalRed(), balls);
  }
}
