// Hints to the graphics driver, given before the window is opened.
#pragma once

// Mesa's software renderer (used on machines and virtual machines without a
// graphics driver, and under Xvfb) starts one rendering thread per core by
// default. For a 700 x 530 picture the threads cost far more in waking up
// than they save: at 60 frames a second on a 15-core machine they more than
// double the game's CPU time. Unless the player has chosen a thread count,
// the game asks for rendering on its own thread. Hardware drivers ignore it.
void preferRenderingOnTheGameThread();
