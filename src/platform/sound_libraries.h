// The sound libraries below the game's audio, prepared before it starts.
#pragma once

// Keeps the sound libraries quiet and to the point, before the audio starts:
// ALSA's and OpenAL's own diagnostics (a player cannot act on them) are not
// printed, and OpenAL, which the library falls back to when no sound server
// runs, opens only ALSA, so it never probes JACK (which leaves files in
// /dev/shm) or other servers the game does not play through. Settings the
// player has made in the environment (ALSOFT_LOGLEVEL, ALSOFT_DRIVERS) win.
// Does nothing where the game does not play through these libraries.
void quietSoundLibraries();
