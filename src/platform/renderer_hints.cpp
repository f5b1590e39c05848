#include "platform/renderer_hints.h"

#include <cstdlib>

void preferRenderingOnTheGameThread() {
  // Does not replace a value the player has set.
#ifdef _WIN32
  if (std::getenv("LP_NUM_THREADS") == nullptr) {
    _putenv_s("LP_NUM_THREADS", "0");
  }
#else
  setenv("LP_NUM_THREADS", "0", 0);
#endif
}
