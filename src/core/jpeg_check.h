// Whether a JPEG file is whole, by its own marks.
#pragma once

// Starts with the start-of-image marker and ends with end-of-image (a little
// padding after it is tolerated). Where the game links libjpeg (the desktop
// and Windows builds), the picture's data is decoded too, and any of
// libjpeg's corrupt-data warnings (a bad Huffman code, a marker in the wrong
// place, the data ending early) or an error makes it damaged: JPEG has no
// checksum, but a flipped bit in its data nearly always breaks its codes.
// Any whole JPEG passes, whoever made it.
bool jpegLooksWhole(const unsigned char *data, long size);
