#include "core/sound_output.h"

#include "core/sound.h"
#include "platform/sound_libraries.h"
#include "platform/sound_server.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include <cstdio>
#include <strings.h>

namespace {

// What the dropped voice played at, for the one made when a server is back.
struct VoiceFormat {
  unsigned int frequency;
  ALLEGRO_AUDIO_DEPTH depth;
  ALLEGRO_CHANNEL_CONF channels;
};

VoiceFormat droppedVoice = {44100, ALLEGRO_AUDIO_DEPTH_INT16, ALLEGRO_CHANNEL_CONF_2};

void dropVoice() {
  ALLEGRO_VOICE *voice = al_get_default_voice();
  if (voice == nullptr) {
    return;
  }
  droppedVoice = {al_get_voice_frequency(voice), al_get_voice_depth(voice),
                  al_get_voice_channels(voice)};
  // Destroys it and leaves the mixer, with the music and effects attached.
  al_set_default_voice(nullptr);
}

void makeVoiceAgain() {
  ALLEGRO_MIXER *mixer = al_get_default_mixer();
  if (al_get_default_voice() != nullptr || mixer == nullptr) {
    return;
  }
  ALLEGRO_VOICE *voice =
      al_create_voice(droppedVoice.frequency, droppedVoice.depth, droppedVoice.channels);
  if (voice == nullptr) {
    return;
  }
  // Effects started while nothing played would all sound at once now.
  al_stop_samples();
  if (!al_attach_mixer_to_voice(mixer, voice)) {
    al_destroy_voice(voice);
    return;
  }
  al_set_default_voice(voice);
}

// The section and key of the library's configuration naming its driver.
constexpr const char *driverSection = "audio";
constexpr const char *driverKey = "driver";

// al_install_audio without a device to open: it prepares what loading the
// samples needs and fails at once. Named, the driver is tried alone, and
// OpenSL ES (Android's) is never there on this system. The player's own
// choice of driver is put back afterwards.
void installAudioWithoutDevice() {
  ALLEGRO_CONFIG *config = al_get_system_config();
  if (config == nullptr) {
    al_install_audio();
    return;
  }
  const char *chosen = al_get_config_value(config, driverSection, driverKey);
  char kept[32] = "";
  if (chosen != nullptr) {
    std::snprintf(kept, sizeof kept, "%s", chosen);
  }
  al_set_config_value(config, driverSection, driverKey, "opensl");
  al_install_audio();
  if (kept[0] != '\0') {
    al_set_config_value(config, driverSection, driverKey, kept);
  } else {
    al_remove_config_key(config, driverSection, driverKey);
  }
}

// Whether the player named a driver other than the sound server's, which
// then plays whatever the server does.
bool playerChoseOtherDriver() {
  ALLEGRO_CONFIG *config = al_get_system_config();
  const char *chosen =
      config != nullptr ? al_get_config_value(config, driverSection, driverKey) : nullptr;
  return chosen != nullptr && chosen[0] != '\0' && strcasecmp(chosen, "pulseaudio") != 0;
}

// The sound of a server that answers only now, or of a sink that is back:
// the audio installed and the effects' slots reserved if start-up could not,
// the music attached to the new mixer, or a new voice for the mixer there is.
void joinSound() {
  if (!al_is_audio_installed() && !al_install_audio()) {
    return;
  }
  if (al_get_default_mixer() != nullptr) {
    makeVoiceAgain();
    return;
  }
  if (!al_reserve_samples(effectSlots)) {
    return;
  }
  ALLEGRO_MIXER *mixer = al_get_default_mixer();
  for (const SoundFile &sound : soundFiles) {
    if (sound.loop != nullptr && *sound.loop != nullptr &&
        !al_get_sample_instance_attached(*sound.loop)) {
      // Asked to play while unattached, it plays from here on.
      al_attach_sample_instance_to_mixer(*sound.loop, mixer);
    }
  }
}

} // namespace

bool installSound() {
  prepareSoundLibraries();
  const SoundServerAnswer answer = watchSoundServer();
  if (answer != noSoundServer) {
    boundLibraryTeardown();
  }
  if (answer == soundServerSilent && !playerChoseOtherDriver()) {
    installAudioWithoutDevice();
    return false;
  }
  return al_install_audio();
}

void tellPlayingSilently() {
  std::fprintf(stderr, "rivalsnake: no sound device: playing silently\n");
}

void keepSoundOutput() {
  bool canPlay = false;
  if (soundServerChanged(canPlay)) {
    // A voice from before the change plays on a stream that is lost.
    dropVoice();
    if (canPlay) {
      joinSound();
    }
  }
}

void stopSoundOutput() { stopWatchingSoundServer(); }
