/*
 * The answer is fixed at compile time by the target platform.
 */
#include "platform/window_cover.h"

bool windowCanBeUncovered() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return true;
#endif
}
