// The limits a player's shell may set on the process (ulimit -v, ulimit -n).
// Far enough below what the game needs, the libraries fail half-way through
// start-up, some of them in assertions or in exits of their own, and blame
// whatever they were doing; checked first, the real cause gets its own line.
#pragma once

// True when the address space and the descriptors the game may use leave
// room for it to start; otherwise reports which limit is too low, and how far,
// through reportFatal and returns false.
bool roomToStart();
