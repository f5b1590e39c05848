// The sound server the library plays through (PulseAudio, or PipeWire's
// PulseAudio service), watched on a thread of its own. The library's voice
// neither fails nor stops when its stream is lost (the server gone, or its
// last sink): its thread goes on mixing for a stream that is gone. The game
// learns of the loss here, drops that voice, and makes a new one once a
// server with a sink is back. A stream that is lost before the game's thread
// can drop its voice (it may be resting) costs no more than one that plays.
#pragma once

// How the server met the game's first call, before the audio is installed.
enum SoundServerAnswer {
  // No server runs: the library plays through another path, or none, and
  // nothing is watched.
  noSoundServer,
  soundServerAnswers,
  // It took the connection and said nothing for a moment, as a stopped or
  // hung server does. The library's own connection would wait for it, with
  // a busy core, as long as it stays silent. It is watched until it answers.
  soundServerSilent,
};

// Starts watching, before the audio is installed, and waits a moment (a
// quarter of a second at most) for the server's first answer.
SoundServerAnswer watchSoundServer();

// True once for each time the server or its sinks changed since the last
// call, with in `canPlay` whether a stream can play now (a server answers,
// with a sink to play on). Called by the game's thread; cheap enough for
// every pass of the loop.
bool soundServerChanged(bool &canPlay);

// Stops the watching thread, before the audio is torn down.
void stopWatchingSoundServer();

// Gives the library's teardown at exit half a second at most, after which
// the process ends with its status: the teardown of a voice waits for its
// server, for as long as a stopped server stays silent. Called after the
// library is installed. The game keeps nothing in files.
void boundLibraryTeardown();
