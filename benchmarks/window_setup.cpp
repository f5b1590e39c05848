/*
 * Brings Allegro up in the order system, display, add-ons, fonts, storing the display and the
 * fonts in one GameState and stopping at the first of these that fails, and reads the process's
 * CPU clock for timing.
 */
#include "window_setup.h"

#include "present/fonts.h"

#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

bool openBenchmarkWindow(GameState &s) {
  if (!al_install_system(ALLEGRO_VERSION_INT, std::atexit)) {
    std::fprintf(stderr, "benchmark: cannot initialise the library\n");
    return false;
  }
  s.display = al_create_display(windowWidth, windowHeight);
  if (s.display == nullptr) {
    std::fprintf(stderr, "benchmark: cannot open a window (is DISPLAY set?)\n");
    return false;
  }
  al_init_primitives_addon();
  al_init_font_addon();
  // The TTF add-on registers its loader with the font add-on, which therefore comes first.
  al_init_ttf_addon();
  if (!loadFonts(s)) {
    std::fprintf(stderr, "benchmark: run me in the asset folder\n");
    return false;
  }
  return true;
}

double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // User and system time are added: 1 s 700000 us and 0 s 600000 us give 1 + 1.3 = 2.3 s.
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
