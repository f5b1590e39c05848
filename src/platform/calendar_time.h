// The calendar clock, behind our own small interface so the game does not
// depend on which time call a platform offers.
#pragma once

#include <cstdint>

// Seconds since 1970-01-01 00:00 UTC as a 64-bit count; also stored through
// `out` when it is not null. Returns -1 when the clock cannot be read. C
// linkage keeps the symbol plain, so a test build can stand in for the clock.
extern "C" int64_t platformTime64(int64_t *out);
