/*
 * Settled at compile time: true under Emscripten, false in other builds.
 */
#include "platform/kept_picture.h"

bool screenKeepsShownPicture() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}
