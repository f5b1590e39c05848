/*
 * Draws the icon at each size and hands the display the full set or none at all; the bitmaps are
 * destroyed here either way.
 */
#include "present/window_identity.h"

#include "present/icon_picture.h"

#include "platform/window_icons.h"

void setWindowIcons(ALLEGRO_DISPLAY *display) {
  if (!windowShowsIcons()) {
    return;
  }
  ALLEGRO_BITMAP *icons[iconSizeCount] = {};
  int made = 0;
  for (int size : iconSizes) {
    ALLEGRO_BITMAP *icon = makeIconPicture(size);
    if (icon == nullptr) {
      // Stopping here leaves icons[0] to icons[made - 1] filled without gaps for the clean-up
      // loop.
      break;
    }
    icons[made++] = icon;
  }
  if (made == iconSizeCount) {
    al_set_display_icons(display, made, icons);
  }
  // The library keeps its own copy of the pictures.
  for (int k = 0; k < made; ++k) {
    al_destroy_bitmap(icons[k]);
  }
}
