// The game's two music loops. Each loop is a whole number of bars long and
// mixed round its seam, so it repeats without a click: the soundtrack's seam
// lies in a silence before its downbeat, the theme has no attack to land on.
#pragma once

#include "synth.h"

Clip makeTheme();
Clip makeSoundtrack();
