#include "game/steering.h"

namespace {

// The head's next cell in that direction would be its neck's: two quarter
// turns before one step would add up to a reversal.
bool pointsAtNeck(const PlayerStats &stats, const SnakePart snake[], int32_t heading) {
  if (stats.length < 2) {
    return false;
  }
  const Point step = headingStep(heading);
  return snake[0].x + step.x * cellPitch == snake[1].x &&
         snake[0].y + step.y * cellPitch == snake[1].y;
}

void turn(const PlayerStats &stats, HeadingFlags &flags, SnakePart snake[], int32_t heading) {
  if (pointsAtNeck(stats, snake, heading)) {
    return;
  }
  flags = headingOnly(heading);
  snake[0].heading = heading;
}

} // namespace

void applySteering(const HeldKeys &heldKeys, const PlayerStats &stats, HeadingFlags &flags,
                   SnakePart snake[]) {
  const HeldKeys &k = heldKeys;
  if (flags.right || flags.left) {
    if (k.up && !k.down && !k.left && !k.right) {
      turn(stats, flags, snake, headingUp);
    } else if (k.down && !k.up && !k.left && !k.right) {
      turn(stats, flags, snake, headingDown);
    }
  } else if (flags.up || flags.down) {
    if (k.left && !k.right && !k.up && !k.down) {
      turn(stats, flags, snake, headingLeft);
    } else if (k.right && !k.left && !k.up && !k.down) {
      turn(stats, flags, snake, headingRight);
    }
  }
}
