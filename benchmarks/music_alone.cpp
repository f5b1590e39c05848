// The music's floor: one looped sample on the game's sound path (the same
// preparation of the sound libraries), no window, nothing else.
#include "core/sound_output.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>

#include <cstdlib>

int main() {
  if (!al_install_system(ALLEGRO_VERSION_INT, std::atexit) || !installSound()) {
    return 1;
  }
  al_init_acodec_addon();
  al_reserve_samples(30);
  ALLEGRO_SAMPLE *theme = al_load_sample("themeOgg.ogg");
  ALLEGRO_SAMPLE_INSTANCE *loop = theme != nullptr ? al_create_sample_instance(theme) : nullptr;
  if (loop == nullptr) {
    return 1;
  }
  al_set_sample_instance_playmode(loop, ALLEGRO_PLAYMODE_LOOP);
  al_attach_sample_instance_to_mixer(loop, al_get_default_mixer());
  al_play_sample_instance(loop);
  // Until it is killed.
  for (;;) {
    al_rest(3600);
  }
}
