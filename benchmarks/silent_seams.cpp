// Link-time stand-ins that make drawing, flipping and sound free, so the
// frame logic can be timed alone.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

extern "C" {
// The GNU linker's --wrap option sends calls of a wrapped symbol to its __wrap_ name; C linkage
// keeps that name unmangled, and each parameter list has to match Allegro's.
void __wrap_al_draw_filled_rectangle(float, float, float, float, ALLEGRO_COLOR) {}
void __wrap_al_draw_rectangle(float, float, float, float, ALLEGRO_COLOR, float) {}
void __wrap_al_draw_line(float, float, float, float, ALLEGRO_COLOR, float) {}
void __wrap_al_draw_filled_circle(float, float, float, ALLEGRO_COLOR) {}
void __wrap_al_draw_circle(float, float, float, ALLEGRO_COLOR, float) {}
// The caller still evaluates the variadic arguments, but no text is formatted.
void __wrap_al_draw_textf(const ALLEGRO_FONT *, ALLEGRO_COLOR, float, float, int, const char *,
                          ...) {}
void __wrap_al_draw_bitmap(ALLEGRO_BITMAP *, float, float, int) {}
void __wrap_al_draw_bitmap_region(ALLEGRO_BITMAP *, float, float, float, float, float, float, int) {
}
void __wrap_al_clear_to_color(ALLEGRO_COLOR) {}
// Returning at once also takes any wait for the display out of the timing.
void __wrap_al_flip_display(void) {}
// True reports that playback began; the sample ID is left unwritten.
bool __wrap_al_play_sample(ALLEGRO_SAMPLE *, float, float, float, ALLEGRO_PLAYMODE,
                           ALLEGRO_SAMPLE_ID *) {
  return true;
}
}
