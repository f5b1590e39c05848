// The steering rule, applied on every tick of the frame timer.
#pragma once

#include "game/game_state.h"

// A quarter turn needs exactly one arrow held, the one naming the turn; the
// snake can never reverse, not even by two quick turns before one step: a turn
// that would point the head at its own neck is refused. Sets the flags and the
// head's heading code.
void applySteering(const HeldKeys &heldKeys, const PlayerStats &stats, HeadingFlags &flags,
                   SnakePart snake[]);
