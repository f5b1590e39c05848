// The game's short sound effects.
#pragma once

#include "synth.h"

Clip makeGunshot();
Clip makeRattle();
Clip makeLevelup();
Clip makeFailure();
Clip makeOkay();
Clip makeBite();
Clip makeStrike();
Clip makeFault();
