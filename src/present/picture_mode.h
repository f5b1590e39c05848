// How frames reach the screen: noted and compared before they are drawn when
// the game keeps its own pictures and the screen keeps what it shows, else
// drawn call by call and shown as they are made.
#pragma once

// Whether frames are noted and compared before they are drawn.
bool framesAreCompared();
