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
#ifdef __EMSCRIPTEN__
  return 0; // the page fits the canvas to the browser's window itself
#else
  return ALLEGRO_RESIZABLE;
#endif
}
