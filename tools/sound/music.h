// The game's two music loops. Each loop is a whole number of bars long and
// silent at its seam, so it repeats without a click.
#pragma once

#include "synth.h"

Clip make_theme();
Clip make_soundtrack();
