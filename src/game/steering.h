// The steering rule, applied on every tick of the frame timer.
#pragma once

#include "core/state.h"

// A quarter turn needs exactly one arrow held, the one naming the turn; the
// snake can never reverse. Sets the flags and the head's heading code.
void applySteering(const HeldKeys &heldKeys, HeadingFlags &flags, SnakePart &head);
