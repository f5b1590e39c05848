/*
 * Holds the shared variables, with the sound handles null until loading fills them, and helpers
 * that turn heading codes and positions into flags, steps and quadrants without touching those
 * variables.
 */
#include "core/state.h"

HeadingFlags headingFlags = {false, true, false, false};
bool rivalSpawnEnabled = true;

ALLEGRO_SAMPLE *gunshotSample = nullptr;
ALLEGRO_SAMPLE *rattleSample = nullptr;
ALLEGRO_SAMPLE *rivalRattleSample = nullptr;
ALLEGRO_SAMPLE *biteSample = nullptr;
ALLEGRO_SAMPLE *failureSample = nullptr;
ALLEGRO_SAMPLE *levelupSample = nullptr;
ALLEGRO_SAMPLE *okaySample = nullptr;
ALLEGRO_SAMPLE *themeSample = nullptr;
ALLEGRO_SAMPLE *strikeSample = nullptr;
ALLEGRO_SAMPLE *faultSample = nullptr;
ALLEGRO_SAMPLE *soundtrackSample = nullptr;
ALLEGRO_SAMPLE_INSTANCE *themeInstance = nullptr;
ALLEGRO_SAMPLE_INSTANCE *soundtrackInstance = nullptr;

// A code that is no heading gives four false flags.
HeadingFlags headingOnly(int32_t heading) {
  return {heading == headingUp, heading == headingDown, heading == headingLeft,
          heading == headingRight};
}

Point headingStep(int32_t heading) {
  switch (heading) {
  case headingUp:
    // Window y grows downwards, so up is minus one.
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
  // Both dividing lines count as left and top: (350, 270) is top left, (351, 271) bottom right.
  const bool left = x <= 350;
  const bool top = y <= 270;
  if (top) {
    return left ? quadrantTopLeft : quadrantTopRight;
  }
  return left ? quadrantBottomLeft : quadrantBottomRight;
}

bool insideField(int32_t x, int32_t y) {
  // One cell left of column 0 is x 40, below fieldLeft (50), so outside.
  return x >= fieldLeft && x <= fieldRight && y >= fieldTop && y <= fieldBottom;
}
