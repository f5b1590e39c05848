/*
 * Copies the program-wide flags and sound pointers when made and writes them back when destroyed;
 * the samples and instances themselves are not copied, so they must outlive the guard.
 */
#include "program_state.h"

ProgramStateGuard::ProgramStateGuard() : flags(headingFlags), spawnEnabled(rivalSpawnEnabled) {
  for (int k = 0; k < soundFileCount; ++k) {
    samples[k] = *soundFiles[k].sample;
    // Not every sound has a music instance.
    loops[k] = soundFiles[k].loop != nullptr ? *soundFiles[k].loop : nullptr;
  }
}

ProgramStateGuard::~ProgramStateGuard() {
  headingFlags = flags;
  rivalSpawnEnabled = spawnEnabled;
  for (int k = 0; k < soundFileCount; ++k) {
    *soundFiles[k].sample = samples[k];
    if (soundFiles[k].loop != nullptr) {
      *soundFiles[k].loop = loops[k];
    }
  }
}
