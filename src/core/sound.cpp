#include "core/sound.h"

void playEffect(ALLEGRO_SAMPLE *sample, float gain) {
  if (sample == nullptr) {
    return;
  }
  al_play_sample(sample, gain, 0.0f, 1.0f, ALLEGRO_PLAYMODE_ONCE, nullptr);
}
