/*
 * Defines the sound handles, which start null, and looks them up through the soundFiles table. The
 * table holds the handles' addresses, so a lookup sees whatever is loaded at the time of the call.
 */
#include "core/sound.h"

ALLEGRO_SAMPLE *gunshotSample = nullptr;
ALLEGRO_SAMPLE *rattleSample = nullptr;
ALLEGRO_SAMPLE *rivalRattleSample = nullptr;
ALLEGRO_SAMPLE *biteSample = nullptr;
ALLEGRO_SAMPLE *failureSample = nullptr;
ALLEGRO_SAMPLE *levelupSample = nullptr;
ALLEGRO_SAMPLE *okaySample = nullptr;
ALLEGRO_SAMPLE *themeSample = nullptr;
ALLEGRO_SAMPLE *strikeSample = nullptr;
ALLEGRO_SAMPLE *faultSample = nullptr;
ALLEGRO_SAMPLE *soundtrackSample = nullptr;
ALLEGRO_SAMPLE_INSTANCE *themeInstance = nullptr;
ALLEGRO_SAMPLE_INSTANCE *soundtrackInstance = nullptr;

const SoundFile &soundInTeardownPlace(int place) {
  for (const SoundFile &sound : soundFiles) {
    if (sound.teardownPlace == place) {
      return sound;
    }
  }
  return soundFiles[0]; // the table holds every place once (its test checks)
}

const char *soundName(const ALLEGRO_SAMPLE *sample) {
  for (const SoundFile &sound : soundFiles) {
    // Without the null test, a null sample would match the first handle not yet loaded.
    if (sample != nullptr && *sound.sample == sample) {
      return sound.name;
    }
  }
  return "unknown";
}

void playEffect(ALLEGRO_SAMPLE *sample, float gain) {
  if (sample == nullptr) {
    return;
  }
  // The last argument asks for no play id, so the caller keeps nothing with which to stop this one
  // effect.
  al_play_sample(sample, gain, 0.0f, 1.0f, ALLEGRO_PLAYMODE_ONCE, nullptr);
}
