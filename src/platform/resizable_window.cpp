#include "platform/resizable_window.h"

#include <allegro5/allegro.h>

int resizableWindowFlag() {
#ifdef __EMSCRIPTEN__
  return 0; // the page fits the canvas to the browser's window itself
#else
  return ALLEGRO_RESIZABLE;
#endif
}
