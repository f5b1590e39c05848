// The path from the game's mixer to the speakers: chosen before the audio
// starts, kept alive while the game runs.
#pragma once

// al_install_audio, with the sound libraries below it prepared first (their
// own diagnostics silenced, OpenAL kept to ALSA, the stream to a sound server
// short enough for prompt effects) and the sound server watched
// once the library plays through one. True when there is a sound device.
bool installSound();

// Says in one line that the game plays on without sound, when start-up finds
// no sound device (the audio could not be installed, or no voice made).
void tellPlayingSilently();

// Once a pass of the event loop: drops the voice of a sound server that has
// gone (its thread would otherwise mix for nobody as fast as it can) and
// makes a new one when a server is back; the music goes on where it is.
void keepSoundOutput();

// Before teardown: stops watching the sound server.
void stopSoundOutput();
