// A bare window: the same library set-up as the game, no assets, one black
// frame per tick until ESC or the close button.
#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdlib>

int main() {
  // Passing std::atexit makes Allegro register its own shutdown, so returning from main also
  // releases what is not destroyed by hand, such as the queue and the timer.
  if (!al_install_system(ALLEGRO_VERSION_INT, std::atexit)) {
    return 1;
  }
  ALLEGRO_DISPLAY *display = al_create_display(700, 530);
  if (display == nullptr) {
    return 1;
  }
  ALLEGRO_EVENT_QUEUE *queue = al_create_event_queue();
  ALLEGRO_TIMER *timer = al_create_timer(1.0 / 60.0);
  al_init_primitives_addon();
  al_install_keyboard();
  al_init_font_addon();
  al_init_ttf_addon();
  al_init_image_addon();
  // The mixer voices can only be reserved once audio is installed; a machine without sound still
  // runs the window.
  if (al_install_audio()) {
    al_reserve_samples(30);
  }
  al_init_acodec_addon();
  // The keyboard's event source exists only after al_install_keyboard, so the registration comes
  // after the set-up calls.
  al_register_event_source(queue, al_get_keyboard_event_source());
  al_register_event_source(queue, al_get_display_event_source(display));
  al_register_event_source(queue, al_get_timer_event_source(timer));
  al_start_timer(timer);
  bool quit = false;
  while (!quit) {
    ALLEGRO_EVENT event;
    al_wait_for_event(queue, &event);
    quit = event.type == ALLEGRO_EVENT_DISPLAY_CLOSE ||
           (event.type == ALLEGRO_EVENT_KEY_DOWN && event.keyboard.keycode == ALLEGRO_KEY_ESCAPE);
    // Drawing waits until the queue is empty: with three ticks queued, the first two are dropped
    // and one frame follows the third, so a slow frame cannot build up a backlog.
    if (event.type == ALLEGRO_EVENT_TIMER && al_is_event_queue_empty(queue)) {
      al_clear_to_color(al_map_rgb(0, 0, 0));
      al_flip_display();
    }
  }
  al_destroy_display(display);
  return 0;
}
