/*
 * Counts the pixels in which two bitmaps differ, by locking both for reading in one common format
 * and comparing them row by row. Both must cover the window-sized area.
 */
#include "pictures.h"

#include "game/game_state.h"

#include <cstdint>

int countDifferingPixels(ALLEGRO_BITMAP *a, ALLEGRO_BITMAP *b) {
  ALLEGRO_LOCKED_REGION *la =
      al_lock_bitmap(a, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
  ALLEGRO_LOCKED_REGION *lb =
      al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
  // A single successful lock is released before giving up; -1 can't be mistaken for a count.
  if (la == nullptr || lb == nullptr) {
    if (la != nullptr) {
      al_unlock_bitmap(a);
    }
    if (lb != nullptr) {
      al_unlock_bitmap(b);
    }
    return -1;
  }
  int differing = 0;
  for (int y = 0; y < windowHeight; ++y) {
    // Pitch is in bytes and may be negative, hence the signed byte arithmetic before the cast.
    const auto *rowA = reinterpret_cast<const uint32_t *>(static_cast<const char *>(la->data) +
                                                          static_cast<long>(y) * la->pitch);
    const auto *rowB = reinterpret_cast<const uint32_t *>(static_cast<const char *>(lb->data) +
                                                          static_cast<long>(y) * lb->pitch);
    for (int x = 0; x < windowWidth; ++x) {
      // In this format alpha is the top byte, which the mask drops.
      differing += (rowA[x] & 0x00FFFFFFu) != (rowB[x] & 0x00FFFFFFu) ? 1 : 0;
    }
  }
  al_unlock_bitmap(a);
  al_unlock_bitmap(b);
  return differing;
}
