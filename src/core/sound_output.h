// The path from the game's mixer to the speakers: chosen before the audio
// starts, kept alive while the game runs.
#pragma once

// al_install_audio, with the sound libraries below it prepared first (their
// own diagnostics silenced, OpenAL kept to ALSA, the stream to a sound server
// short enough for prompt effects) and the sound server watched. A server
// that takes the connection and says nothing (stopped, hung) is not waited
// for: the audio is installed without a device, the game starts silently,
// and its sound joins once the server answers. True when there is a sound
// device.
bool installSound();

// Says in one line that the game plays on without sound, when start-up finds
// no sound device (the audio could not be installed, or no voice made).
void tellPlayingSilently();

// Once a pass of the event loop: drops the voice whose stream is lost (the
// server gone, or its last sink) and makes a new one when a server with a
// sink is back; the music goes on where it is. A server silent at start-up
// gets the audio installed and the music attached once it answers.
void keepSoundOutput();

// Before teardown: stops watching the sound server. Where the library plays
// through a server, its teardown at exit is bounded (a stopped server would
// hold it up for as long as it stays stopped).
void stopSoundOutput();
