// The sound libraries below the game's audio, prepared before it starts.
#pragma once

// Prepares the sound libraries before the audio starts:
// - ALSA's and OpenAL's own diagnostics (a player cannot act on them) are
//   not printed;
// - OpenAL, which the library falls back to when no sound server runs, opens
//   only ALSA, so it never probes JACK (which leaves files in /dev/shm) or
//   other servers the game does not play through;
// - the stream to a PulseAudio server is kept 35 ms long. The library mixes
//   in blocks of 1024 frames (23.2 ms at 44.1 kHz) and queues them behind
//   the stream's buffer, which by default holds 37.5 ms: an effect would
//   start up to 61 ms after its call. With 35 ms the server grants 26 ms,
//   and an effect starts within 50 ms.
// Settings the player has made in the environment (ALSOFT_LOGLEVEL,
// ALSOFT_DRIVERS, PULSE_LATENCY_MSEC) win. Does nothing where the game does
// not play through these libraries.
void prepareSoundLibraries();
