// The three standard streams, made safe to use before anything else opens a
// file or a connection.
#pragma once

// Opens each of descriptors 0, 1 and 2 that is closed on the null device. A
// launcher may start the game with standard error closed (`2>&-`); the next
// file or connection opened, the X connection among them, would then take
// descriptor 2 and receive every message meant for the player. Call it first
// in main.
void openClosedStandardStreams();
