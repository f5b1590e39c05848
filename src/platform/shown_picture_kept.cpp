#include "platform/shown_picture_kept.h"

#include <allegro5/allegro.h>

bool screenKeepsShownPicture() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return true;
#endif
}

int resizableWindowFlag() {
#if defined(__EMSCRIPTEN__) || defined(_WIN32)
  // The Windows frame of a resizable window is another size, which the tests
  // under Wine do not yet know; the window stays fixed there for now.
  return 0;
#else
  return ALLEGRO_RESIZABLE;
#endif
}
