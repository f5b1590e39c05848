// The sound server the library plays through (PulseAudio, or PipeWire's
// PulseAudio service), watched on a thread of its own. When the server dies
// the library's voice neither fails nor stops: its thread goes on mixing for
// a stream that is gone, as fast as a core allows. The game learns of the
// loss here, drops that voice, and makes a new one when a server is back.
#pragma once

// Starts watching, once the audio is installed. Watches nothing when no
// server answers now: the library then plays through another path, or none.
void watchSoundServer();

// True once after each loss of the server, and once after each return.
// Called by the game's thread; cheap enough for every pass of the loop.
bool soundServerWentAway();
bool soundServerCameBack();

// Stops the watching thread, before the audio is torn down.
void stopWatchingSoundServer();
