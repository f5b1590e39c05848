// Encodes a clip as a mono Ogg Vorbis file.
#pragma once

#include "synth.h"

// quality is libvorbisenc's VBR quality, -0.1 (smallest) to 1.0.
// Writes path atomically (through a temporary file); returns false on error.
bool writeOgg(const char *path, const Clip &clip, float quality, int serial);
