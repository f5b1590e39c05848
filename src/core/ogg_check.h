// Whether an Ogg Vorbis file is whole, by the stream's own marks.
#pragma once

// Every page is complete, its CRC matches its bytes, the last page ends the
// stream, and a stream of it starts with a Vorbis identification header. A
// flipped bit anywhere in a page fails its CRC; any encoder's whole Ogg
// Vorbis file passes.
bool oggLooksWhole(const unsigned char *data, long size);
