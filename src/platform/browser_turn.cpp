#include "platform/browser_turn.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A zero sleep returns to the browser's event loop and comes back at once.
void giveTheBrowserATurn() { emscripten_sleep(0); }
#else
void giveTheBrowserATurn() {}
#endif
