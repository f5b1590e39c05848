// Preloaded into the game (LD_PRELOAD): the title picture takes a second
// longer to load, as from a slow disk, so that a test can press a key while
// the assets load.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <time.h>

struct ALLEGRO_BITMAP;

struct ALLEGRO_BITMAP *al_load_bitmap(const char *filename) {
  struct ALLEGRO_BITMAP *(*load)(const char *) =
      (struct ALLEGRO_BITMAP * (*)(const char *)) dlsym(RTLD_NEXT, "al_load_bitmap");
  const struct timespec second = {1, 0};
  nanosleep(&second, NULL);
  return load(filename);
}
