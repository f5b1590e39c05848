// Sound effects. Every effect is fire-and-forget at pan 0 and speed 1.
#pragma once

#include <allegro5/allegro_audio.h>

// Plays a sample once. Harmless on a machine without sound: start-up then
// reserves no playback slots, and the library has nothing to play it on.
void playEffect(ALLEGRO_SAMPLE *sample, float gain);
