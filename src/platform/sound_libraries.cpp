/*
 * Installs an ALSA error handler that discards everything, and sets environment defaults with an
 * overwrite flag of 0, so values already present stay.
 */
#include "platform/sound_libraries.h"

#if defined(RIVALSNAKE_LINUX_SOUND)

#include <alsa/asoundlib.h>

#include <cstdlib>

namespace {

void ignoreAlsaMessage(const char *, int, const char *, int, const char *, ...) {}

} // namespace

void prepareSoundLibraries() {
  snd_lib_error_set_handler(ignoreAlsaMessage);
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  setenv("ALSOFT_DRIVERS", "alsa", 0);
  setenv("PULSE_LATENCY_MSEC", "35", 0);
}

#else

void prepareSoundLibraries() {}

#endif
