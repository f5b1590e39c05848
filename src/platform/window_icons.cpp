/*
 * The preprocessor settles whether icons show: false under Emscripten, true elsewhere.
 */
#include "platform/window_icons.h"

bool windowShowsIcons() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return true;
#endif
}
