#include "platform/renderer_hints.h"

#include <cstdlib>

void preferRenderingOnTheGameThread() {
  // Does not replace a value the player has set.
  setenv("LP_NUM_THREADS", "0", 0);
}
