/*
 * Draws one level-2 board and reads single pixels back, comparing them with a table of places and
 * colours. drawAndProbe fills the bitmap with a marker colour, draws the board over it, checks the
 * probes and then looks for leftovers of the marker. The test runs it on a memory bitmap and on a
 * video bitmap, so both must give the same colours.
 */
#include "arena/barriers.h"
#include "arena/board.h"
#include "real_window_fixture.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Rgb {
  int r, g, b;
};

Rgb pixelAt(ALLEGRO_BITMAP *bitmap, int x, int y) {
  unsigned char r = 0, g = 0, b = 0;
  al_unmap_rgb(al_get_pixel(bitmap, x, y), &r, &g, &b);
  return {r, g, b};
}

struct Probe {
  const char *what;
  int x, y;
  Rgb want;
};

// Pixels where a wrong layer, colour, order or size would show, for a level-2
// board with three parts of energy.
const Probe probes[] = {
    {"margin between two wall strokes", 25, 90, {171, 171, 171}},
    {"margin below the field", 380, 505, {171, 171, 171}},
    {"play field", 300, 100, {255, 255, 255}},
    {"play field near its corner", 55, 85, {255, 255, 255}},
    {"falling diagonal of the first side square", 10, 90, {0, 0, 0}},
    {"crossing of the diagonals of a bottom square", 125, 505, {0, 0, 0}},
    {"head-up bar between the energy frame and the score", 535, 15, {255, 255, 255}},
    {"head-up bar over the wall's top edge", 535, 29, {255, 255, 255}},
    {"energy frame's left stroke", 430, 14, {0, 0, 0}},
    {"start of the energy strip", 432, 14, {0, 255, 0}},
    {"end of the energy strip of three parts", 442, 14, {0, 255, 0}},
    {"just past the energy strip", 443, 14, {255, 255, 255}},
    {"well past the energy strip", 470, 14, {255, 255, 255}},
    {"energy frame's right stroke", 530, 14, {0, 0, 0}},
    {"lit top-left ball of the middle block", 320, 250, {190, 190, 190}},
    {"top-right ball", 340, 250, {171, 171, 171}},
    {"bottom-left ball", 320, 270, {171, 171, 171}},
    {"bottom-right ball", 340, 270, {171, 171, 171}},
    {"lit ball of the next barrier", 360, 250, {190, 190, 190}},
    {"outline between two balls", 330, 250, {0, 0, 0}},
};

void drawAndProbe(ALLEGRO_BITMAP *target, const BoardFonts &fonts) {
  BarrierLayout layout;
  fillBarrierLayout(layout);
  Barrier barriers[barrierCapacity] = {};
  // Length 3 gives three green strokes 4 pixels wide, centred on x 433, 437 and 441. Together they
  // run from 431 up to 443, which is why the probes want green at 442 and white at 443.
  const PlayerStats stats{5, 120, 3, 2, 1, 0};

  al_set_target_bitmap(target);
  al_clear_to_color(al_map_rgb(12, 34, 56));
  drawBoard(layout, fonts, &stats, 2, barriers);
  // Reading pixel by pixel from an unlocked video bitmap is slow. If the lock fails, the fatal
  // assertion leaves only this helper, and the caller still destroys the bitmap.
  ASSERT_NE(al_lock_bitmap(target, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY), nullptr);
  for (const Probe &p : probes) {
    const Rgb got = pixelAt(target, p.x, p.y);
    EXPECT_TRUE(got.r == p.want.r && got.g == p.want.g && got.b == p.want.b)
        << p.what << " at (" << p.x << ", " << p.y << "): got (" << got.r << ", " << got.g << ", "
        << got.b << "), want (" << p.want.r << ", " << p.want.g << ", " << p.want.b << ")";
  }
  // The board repaints every pixel of the window: no trace of the clear colour.
  int untouched = 0;
  // A step of 3 both ways reads about one pixel in nine, and still hits every untouched patch of 3
  // by 3 pixels or more.
  for (int y = 0; y < windowHeight; y += 3) {
    for (int x = 0; x < windowWidth; x += 3) {
      const Rgb c = pixelAt(target, x, y);
      untouched += (c.r == 12 && c.g == 34 && c.b == 56) ? 1 : 0;
    }
  }
  EXPECT_EQ(untouched, 0);
  al_unlock_bitmap(target);
}

class BoardPicture : public RealWindowTest {};

TEST_F(BoardPicture, ShowsMarginFieldWallBarEnergyAndBarriers) {
  for (int flags : {ALLEGRO_MEMORY_BITMAP, ALLEGRO_VIDEO_BITMAP}) {
    SCOPED_TRACE(flags == ALLEGRO_MEMORY_BITMAP ? "memory bitmap" : "video bitmap");
    // al_create_bitmap reads these flags, so they have to be set first.
    al_set_new_bitmap_flags(flags);
    ALLEGRO_BITMAP *target = al_create_bitmap(windowWidth, windowHeight);
    ASSERT_NE(target, nullptr);
    drawAndProbe(target, game.boardFonts);
    // drawAndProbe leaves the bitmap as the drawing target, so the target moves back to the
    // display before the bitmap is destroyed.
    al_set_target_backbuffer(display);
    al_destroy_bitmap(target);
  }
}

} // namespace
