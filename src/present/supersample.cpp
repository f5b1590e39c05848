/*
 * Averages every factor by factor block of the big bitmap into one pixel of a new one, reading and
 * writing both through locked regions of four bytes a pixel.
 */
#include "present/supersample.h"

#include <cstdint>

ALLEGRO_BITMAP *shrinkBitmap(ALLEGRO_BITMAP *big, int factor) {
  // Whole division: at factor 4 a width of 103 gives 25, and the last 3 columns are never read.
  int w = al_get_bitmap_width(big) / factor;
  int h = al_get_bitmap_height(big) / factor;
  ALLEGRO_BITMAP *small = al_create_bitmap(w, h);
  if (!small)
    return nullptr;
  const int fmt = ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE; // bytes R, G, B, A
  ALLEGRO_LOCKED_REGION *src = al_lock_bitmap(big, fmt, ALLEGRO_LOCK_READONLY);
  ALLEGRO_LOCKED_REGION *dst = al_lock_bitmap(small, fmt, ALLEGRO_LOCK_WRITEONLY);
  if (!src || !dst) {
    // Either lock may have succeeded alone, so each is undone by itself before the small bitmap
    // goes.
    if (src)
      al_unlock_bitmap(big);
    if (dst)
      al_unlock_bitmap(small);
    al_destroy_bitmap(small);
    return nullptr;
  }
  const long area = static_cast<long>(factor) * factor;
  for (int y = 0; y < h; ++y) {
    uint8_t *out = static_cast<uint8_t *>(dst->data) + static_cast<long>(y) * dst->pitch;
    for (int x = 0; x < w; ++x) {
      long rgb[3] = {0, 0, 0};
      long alpha = 0;
      for (int dy = 0; dy < factor; ++dy) {
        const uint8_t *row = static_cast<const uint8_t *>(src->data) +
                             static_cast<long>(y * factor + dy) * src->pitch;
        for (int dx = 0; dx < factor; ++dx) {
          const uint8_t *p = row + 4 * (x * factor + dx);
          for (int c = 0; c < 3; ++c)
            rgb[c] += static_cast<long>(p[c]) * p[3];
          alpha += p[3];
        }
      }
      // At factor 2, two opaque pixels of red 200 and two clear ones sum to 102000 over an alpha
      // of 510: red stays 200, alpha becomes 512 / 4 = 128. A wholly clear block would divide by
      // zero, so it gets black.
      for (int c = 0; c < 3; ++c)
        out[4 * x + c] = alpha ? static_cast<uint8_t>((rgb[c] + alpha / 2) / alpha) : 0;
      out[4 * x + 3] = static_cast<uint8_t>((alpha + area / 2) / area);
    }
  }
  al_unlock_bitmap(small);
  al_unlock_bitmap(big);
  return small;
}
