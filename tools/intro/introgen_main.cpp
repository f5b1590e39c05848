// introgen OUT.jpg DISPLAY.ttf NUMBER.ttf LIVES.ttf: draws the title picture
// with the game's fonts and saves it as a JPEG. It draws into memory bitmaps
// only, so it needs no display.
#include "present/supersample.h"
#include "scene.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <string>

namespace {

// Drawn three times larger, then shrunk, for anti-aliased edges.
constexpr int introScale = 3;

// The first file serves four sizes. Sizes are multiplied by introScale because drawIntro draws at
// that scale, so the 84-pixel title is loaded at 252. Every load is tried even after one fails,
// and the fonts that did load stay in f for freeFonts.
bool loadFonts(IntroFonts &f, char **files) {
  f.title = al_load_ttf_font(files[0], titleSize * introScale, 0);
  f.key = al_load_ttf_font(files[0], keySize * introScale, 0);
  f.action = al_load_ttf_font(files[0], actionSize * introScale, 0);
  f.hud = al_load_ttf_font(files[0], hudSize * introScale, 0);
  f.number = al_load_ttf_font(files[1], numberSize * introScale, 0);
  f.symbol = al_load_ttf_font(files[2], symbolSize * introScale, 0);
  return f.title && f.key && f.action && f.hud && f.number && f.symbol;
}

// Skips null entries, so it also cleans up after a partly failed loadFonts.
void freeFonts(IntroFonts &f) {
  ALLEGRO_FONT *all[] = {f.title, f.key, f.action, f.hud, f.number, f.symbol};
  for (ALLEGRO_FONT *font : all)
    if (font)
      al_destroy_font(font);
}

bool saveJpeg(ALLEGRO_BITMAP *bmp, const char *path) {
  // Through a temporary file, so a failed run leaves no half picture behind.
  std::string tmp = std::string(path) + ".part";
  ALLEGRO_FILE *f = al_fopen(tmp.c_str(), "wb");
  if (!f)
    return false;
  bool ok = al_save_bitmap_f(f, ".jpg", bmp);
  // al_fclose stands first so the file is closed even when saving failed; its own failure counts
  // too, since buffered data may be written only then.
  ok = al_fclose(f) && ok;
  if (ok)
    ok = std::rename(tmp.c_str(), path) == 0;
  if (!ok)
    std::remove(tmp.c_str());
  return ok;
}

bool makeIntro(const char *out, char **fontFiles) {
  IntroFonts fonts{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  if (!loadFonts(fonts, fontFiles)) {
    std::fprintf(stderr, "introgen: cannot load the fonts %s, %s, %s\n", fontFiles[0], fontFiles[1],
                 fontFiles[2]);
    freeFonts(fonts);
    return false;
  }
  bool ok = false;
  ALLEGRO_BITMAP *big = al_create_bitmap(introWidth * introScale, introHeight * introScale);
  if (big) {
    al_set_target_bitmap(big);
    drawIntro(fonts, static_cast<float>(introScale));
    ALLEGRO_BITMAP *small = shrinkBitmap(big, introScale);
    if (small) {
      ok = saveJpeg(small, out);
      if (!ok)
        std::fprintf(stderr, "introgen: cannot write %s\n", out);
      // Clears the target so that small is not destroyed while it may still be the drawing target;
      // big gets the same treatment below.
      al_set_target_bitmap(nullptr);
      al_destroy_bitmap(small);
    }
    al_set_target_bitmap(nullptr);
    al_destroy_bitmap(big);
  }
  freeFonts(fonts);
  return ok;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s OUT.jpg DISPLAY.ttf NUMBER.ttf LIVES.ttf\n", argv[0]);
    return 2;
  }
  if (!al_init() || !al_init_primitives_addon() || !al_init_font_addon() || !al_init_ttf_addon() ||
      !al_init_image_addon()) {
    std::fprintf(stderr, "introgen: cannot start Allegro\n");
    return 1;
  }
  // The flag affects only bitmaps created from here on, so it must be set before makeIntro loads
  // fonts or creates its canvas.
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  al_set_config_value(al_get_system_config(), "image", "jpeg_quality_level", "92");
  // The argc check guarantees three font paths from argv[2] on, in the order loadFonts indexes
  // them.
  bool ok = makeIntro(argv[1], argv + 2);
  // makeIntro has already destroyed its fonts and bitmaps, so the addons can go, TTF before the
  // font addon it builds on.
  al_shutdown_image_addon();
  al_shutdown_ttf_addon();
  al_shutdown_font_addon();
  al_shutdown_primitives_addon();
  al_uninstall_system();
  return ok ? 0 : 1;
}
