// The limits a player's shell may set on the process (ulimit -v, -n, -s, -t).
// Far enough below what the game needs, the libraries fail half-way through
// start-up, some of them in assertions or in exits of their own, and blame
// whatever they were doing, or the stack overflows with no word at all;
// checked first, the real cause gets its own line. The processor time cannot
// be checked beforehand: running out of it is told when it happens.
#pragma once

// True when the address space, the descriptors and the stack the game may
// use leave room for it to start, and then arranges that the game says so
// and exits with status 255 when its processor time runs out; otherwise
// reports which limit is too low, and how far, through reportFatal and
// returns false.
bool roomToStart();
