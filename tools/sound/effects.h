// The game's short sound effects.
#pragma once

#include "synth.h"

Clip make_gunshot();
Clip make_rattle();
Clip make_levelup();
Clip make_failure();
Clip make_okay();
Clip make_bite();
Clip make_strike();
Clip make_fault();
