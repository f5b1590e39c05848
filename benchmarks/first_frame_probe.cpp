// Preloaded into a program (LD_PRELOAD) to write the wall-clock time of its
// first display flip, in nanoseconds, to the file named by FIRST_FRAME_FILE.
#include <allegro5/allegro.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void al_flip_display(void) {
  using FlipFunction = void (*)(void);
  static FlipFunction realFlip =
      reinterpret_cast<FlipFunction>(dlsym(RTLD_NEXT, "al_flip_display"));
  static bool noted = false;
  if (realFlip != nullptr) {
    realFlip();
  }
  if (noted) {
    return;
  }
  noted = true;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const char *path = std::getenv("FIRST_FRAME_FILE");
  if (path == nullptr) {
    return;
  }
  if (std::FILE *out = std::fopen(path, "w")) {
    std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fclose(out);
  }
}
