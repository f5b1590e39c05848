// The game's sounds: one table of every sound file with its handle and what
// it is for, and the fire-and-forget effect. Every effect plays at pan 0 and
// speed 1.
#pragma once

#include <allegro5/allegro_audio.h>

#include <iterator>

// Program-wide: the loaded samples and the music's looping instances.
extern ALLEGRO_SAMPLE *gunshotSample;
extern ALLEGRO_SAMPLE *rattleSample;
extern ALLEGRO_SAMPLE *rivalRattleSample;
extern ALLEGRO_SAMPLE *biteSample;
extern ALLEGRO_SAMPLE *failureSample;
extern ALLEGRO_SAMPLE *levelupSample;
extern ALLEGRO_SAMPLE *okaySample;
extern ALLEGRO_SAMPLE *themeSample;
extern ALLEGRO_SAMPLE *strikeSample;
extern ALLEGRO_SAMPLE *faultSample;
extern ALLEGRO_SAMPLE *soundtrackSample;
extern ALLEGRO_SAMPLE_INSTANCE *themeInstance;
extern ALLEGRO_SAMPLE_INSTANCE *soundtrackInstance;

struct SoundFile {
  const char *fileName;           // in the asset folder
  ALLEGRO_SAMPLE **sample;        // the handle it is loaded into
  ALLEGRO_SAMPLE_INSTANCE **loop; // the music's looping instance; null for an effect
  int teardownPlace;              // teardown releases the samples in this order
  const char *name;               // the handle's short name, as the tests call it
  const char *purpose;
  bool forTheTitle = false; // the title plays it from its first frame
};

// In loading order. "rattleOgg.ogg" is loaded twice, so the two snakes have
// a sample each. The music is the theme's and the soundtrack's loop, created
// in this order after every sample is loaded.
inline constexpr SoundFile soundFiles[] = {
    {"gunshotOgg.ogg", &gunshotSample, nullptr, 0, "gunshot", "a shot"},
    {"rattleOgg.ogg", &rattleSample, nullptr, 1, "rattle", "a step of the player's snake"},
    {"rattleOgg.ogg", &rivalRattleSample, nullptr, 4, "rivalRattle", "a step of the rival"},
    {"levelupOgg.ogg", &levelupSample, nullptr, 7, "levelup", "a level-up"},
    {"failureOgg.ogg", &failureSample, nullptr, 6, "failure", "a lost life"},
    {"okayOgg.ogg", &okaySample, nullptr, 5, "okay", "ENTER on the title screen"},
    {"biteOgg.ogg", &biteSample, nullptr, 9, "bite", "a meal"},
    {"themeOgg.ogg", &themeSample, &themeInstance, 8, "theme", "the title music, looping", true},
    {"soundtrackOgg.ogg", &soundtrackSample, &soundtrackInstance, 10, "soundtrack",
     "the game music, looping"},
    {"strikeOgg.ogg", &strikeSample, nullptr, 2, "strike", "the rival cutting the snake"},
    {"faultOgg.ogg", &faultSample, nullptr, 3, "fault", "the food-column penalty"},
};
inline constexpr int soundFileCount = static_cast<int>(std::size(soundFiles));

// The table's entry with this place in the teardown order.
const SoundFile &soundInTeardownPlace(int place);

// The table's short name of a loaded sample, or "unknown".
const char *soundName(const ALLEGRO_SAMPLE *sample);

// The playback slots reserved for the effects, once there is a sound device.
inline constexpr int effectSlots = 30;

// Plays a sample once. Harmless on a machine without sound: start-up then
// reserves no playback slots, and the library has nothing to play it on.
void playEffect(ALLEGRO_SAMPLE *sample, float gain);
