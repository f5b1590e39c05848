#include "game/steering.h"

namespace {

void turn(HeadingFlags &flags, SnakePart &head, int32_t heading) {
  flags = headingOnly(heading);
  head.heading = heading;
}

} // namespace

void applySteering(const HeldKeys &heldKeys, HeadingFlags &flags, SnakePart &head) {
  const HeldKeys &k = heldKeys;
  if (flags.right || flags.left) {
    if (k.up && !k.down && !k.left && !k.right) {
      turn(flags, head, headingUp);
    } else if (k.down && !k.up && !k.left && !k.right) {
      turn(flags, head, headingDown);
    }
  } else if (flags.up || flags.down) {
    if (k.left && !k.right && !k.up && !k.down) {
      turn(flags, head, headingLeft);
    } else if (k.right && !k.left && !k.up && !k.down) {
      turn(flags, head, headingRight);
    }
  }
}
