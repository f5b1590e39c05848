#include "game/asset_loading.h"

#include "core/asset_check.h"
#include "core/sound.h"
#include "core/sound_output.h"
#include "platform/browser_turn.h"
#include "platform/fatal_message.h"
#include "present/fonts.h"
#include "present/window_identity.h"

#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_image.h>

namespace {

ALLEGRO_SAMPLE_INSTANCE *createMusicInstance(ALLEGRO_SAMPLE *sample) {
  ALLEGRO_SAMPLE_INSTANCE *instance = al_create_sample_instance(sample);
  if (instance == nullptr) {
    return nullptr;
  }
  al_set_sample_instance_playmode(instance, ALLEGRO_PLAYMODE_LOOP);
  // Without a sound device there is no mixer; the unattached instance then
  // simply never plays.
  ALLEGRO_MIXER *mixer = al_get_default_mixer();
  if (mixer != nullptr) {
    al_attach_sample_instance_to_mixer(instance, mixer);
  }
  return instance;
}

// Whether loadAssets left sounds and icons for later, and how that went.
bool restLeft = false;
bool restFailed = false;
// Whether the effects can be heard, told once everything has loaded.
bool soundsPlay = false;

// Says so when the game is to play silently; only once the game can run, so
// a start-up that fails tells just why.
void tellWhetherSilent() {
  if (!soundsPlay) {
    tellPlayingSilently();
  }
}

// Loads one sound into its handle, or says why it cannot.
bool loadSound(const SoundFile &sound) {
  *sound.sample = assetLooksWhole(sound.fileName) ? al_load_sample(sound.fileName) : nullptr;
  giveTheBrowserATurn();
  if (*sound.sample == nullptr) {
    reportAssetFailure(sound.fileName);
    return false;
  }
  return true;
}

// Makes the looping instance of a loaded music sound.
bool makeLoop(const SoundFile &sound) {
  if (sound.loop == nullptr || *sound.sample == nullptr) {
    return true;
  }
  *sound.loop = createMusicInstance(*sound.sample);
  if (*sound.loop == nullptr) {
    reportFatal("cannot prepare the music for playback");
    return false;
  }
  return true;
}

// The sounds in the table's order: all of them, or those the title needs
// first (before its first frame) or not.
bool loadSounds(bool all, bool forTheTitle) {
  for (const SoundFile &sound : soundFiles) {
    if ((all || sound.forTheTitle == forTheTitle) && !loadSound(sound)) {
      return false;
    }
  }
  for (const SoundFile &sound : soundFiles) {
    if ((all || sound.forTheTitle == forTheTitle) && !makeLoop(sound)) {
      return false;
    }
  }
  return true;
}

} // namespace

bool everyAssetLooksWhole() {
  auto whole = [](const char *fileName, const char *neededCharacters) {
    if (assetLooksWhole(fileName, neededCharacters)) {
      return true;
    }
    reportAssetFailure(fileName, neededCharacters);
    return false;
  };
  if (!whole("intro.jpg", "")) {
    return false;
  }
  for (const SoundFile &sound : soundFiles) {
    if (!whole(sound.fileName, "")) {
      return false;
    }
  }
  for (const FontFile &font : fontFiles) {
    if (!whole(font.fileName, font.neededCharacters)) {
      return false;
    }
  }
  return true;
}

bool loadAssets(GameState &state, bool audioInstalled, bool restLater) {
  restLeft = restLater;
  restFailed = false;
  state.introImage = assetLooksWhole("intro.jpg") ? al_load_bitmap("intro.jpg") : nullptr;
  giveTheBrowserATurn();
  if (state.introImage == nullptr) {
    reportAssetFailure("intro.jpg");
    return false;
  }
  // With no sound device the library cannot reserve playback slots (it would
  // abort trying); every effect is then silently dropped.
  soundsPlay = audioInstalled && al_reserve_samples(effectSlots);
  if (!loadSounds(!restLater, true) || !loadFonts(state)) {
    return false;
  }
  if (!restLater) {
    tellWhetherSilent();
  }
  return true;
}

void loadWhatTheTitleLeft(GameState &state) {
  if (!restLeft) {
    return;
  }
  restLeft = false;
  if (!loadSounds(false, false)) {
    // Told in one line like any asset at start-up; the game then ends.
    restFailed = true;
    state.quitRequested = true;
    return;
  }
  setWindowIcons(state.display);
  tellWhetherSilent();
}

bool laterLoadingFailed() { return restFailed; }
