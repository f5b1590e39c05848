// icongen OUTDIR: draws the game's desktop icon at the hicolor sizes, and at
// the two sizes a web app's manifest asks for, and saves
// OUTDIR/rivalsnake-N.png for each. It draws into memory bitmaps only,
// so it needs no display. The game draws its window's icon with the same code.
#include "present/icon_picture.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>
#include <string>

namespace {

bool savePng(ALLEGRO_BITMAP *bmp, const std::string &path) {
  // Through a temporary file, so a failed run leaves no half picture behind.
  std::string tmp = path + ".part";
  ALLEGRO_FILE *f = al_fopen(tmp.c_str(), "wb");
  if (!f)
    return false;
  bool ok = al_save_bitmap_f(f, ".png", bmp);
  ok = al_fclose(f) && ok;
  if (ok)
    ok = std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok)
    std::remove(tmp.c_str());
  return ok;
}

bool makeIcon(int size, const std::string &path) {
  ALLEGRO_BITMAP *icon = makeIconPicture(size);
  bool ok = icon && savePng(icon, path);
  if (icon)
    al_destroy_bitmap(icon);
  if (!ok)
    std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
  return ok;
}

// The browser build's home-screen and splash-screen icons.
constexpr int webIconSizes[] = {192, 512};

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  if (!al_init() || !al_init_primitives_addon() || !al_init_image_addon()) {
    std::fprintf(stderr, "icongen: cannot start Allegro\n");
    return 1;
  }
  bool ok = true;
  for (int size : iconSizes)
    ok =
        makeIcon(size, std::string(argv[1]) + "/rivalsnake-" + std::to_string(size) + ".png") && ok;
  for (int size : webIconSizes)
    ok =
        makeIcon(size, std::string(argv[1]) + "/rivalsnake-" + std::to_string(size) + ".png") && ok;
  al_shutdown_image_addon();
  al_shutdown_primitives_addon();
  al_uninstall_system();
  return ok ? 0 : 1;
}
