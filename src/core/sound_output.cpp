#include "core/sound_output.h"

#include "platform/sound_libraries.h"
#include "platform/sound_server.h"

#include <allegro5/allegro_audio.h>

#include <cstdio>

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

} // namespace

bool installSound() {
  prepareSoundLibraries();
  if (!al_install_audio()) {
    return false;
  }
  watchSoundServer();
  return true;
}

void tellPlayingSilently() {
  std::fprintf(stderr, "rivalsnake: no sound device: playing silently\n");
}

void keepSoundOutput() {
  if (soundServerWentAway()) {
    dropVoice();
  }
  if (soundServerCameBack()) {
    makeVoiceAgain();
  }
}

void stopSoundOutput() { stopWatchingSoundServer(); }
