// The game's program-wide variables (core/state.h, core/sound.h): the heading flags, the
// rival's spawn switch, the sample handles and the music instances. A test
// that changes them holds a guard, which keeps them as they were when it was
// made and puts them back when it goes, so no test leaves them to the next.
#pragma once

#include "core/sound.h"
#include "core/state.h"

struct ProgramStateGuard {
  ProgramStateGuard();
  ~ProgramStateGuard();
  ProgramStateGuard(const ProgramStateGuard &) = delete;
  ProgramStateGuard &operator=(const ProgramStateGuard &) = delete;

  HeadingFlags flags;
  bool spawnEnabled;
  // Each sound's handle and music instance, in the order of the sound table.
  ALLEGRO_SAMPLE *samples[soundFileCount];
  ALLEGRO_SAMPLE_INSTANCE *loops[soundFileCount];
};
