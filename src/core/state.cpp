/*
 * Holds the two program-wide flags and the stateless helpers that turn a heading code or a window
 * position into flags, a step or a quadrant.
 */
#include "core/state.h"

HeadingFlags headingFlags = {false, true, false, false};
bool rivalSpawnEnabled = true;

// A code outside 0 to 3 matches nothing and leaves all four flags false.
HeadingFlags headingOnly(int32_t heading) {
  return {heading == headingUp, heading == headingDown, heading == headingLeft,
          heading == headingRight};
}

Point headingStep(int32_t heading) {
  switch (heading) {
  case headingUp:
    return {0, -1};
  case headingDown:
    return {0, 1};
  case headingLeft:
    return {-1, 0};
  case headingRight:
    return {1, 0};
  default:
    return {0, 0};
  }
}

int32_t quadrantOf(int32_t x, int32_t y) {
  // The dividing lines belong to the left and top: (350, 270) is top left, (351, 270) top right.
  const bool left = x <= 350;
  const bool top = y <= 270;
  if (top) {
    return left ? quadrantTopLeft : quadrantTopRight;
  }
  return left ? quadrantBottomLeft : quadrantBottomRight;
}

bool insideField(int32_t x, int32_t y) {
  return x >= fieldLeft && x <= fieldRight && y >= fieldTop && y <= fieldBottom;
}
