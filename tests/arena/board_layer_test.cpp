// The board the game draws every frame, from its kept layer, must match the
// board drawn call by call, pixel for pixel.
#include "arena/barriers.h"
#include "arena/board.h"
#include "arena/board_layer.h"
#include "pictures.h"
#include "real_window_fixture.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

struct BoardCase {
  const char *what;
  PlayerStats stats; // lives, score, length, level, murdered, quadrant
  int32_t level;
};

void drawOn(ALLEGRO_BITMAP *target) {
  al_set_target_bitmap(target);
  al_clear_to_color(al_map_rgb(12, 34, 56));
}

class BoardLayer : public RealWindowTest {};

TEST_F(BoardLayer, DrawsTheSamePictureAsTheBoardCallByCall) {
  // In the order a game could meet them, so the kept layer must notice every
  // change of level; numbers wide enough to run into the next label.
  const BoardCase cases[] = {
      {"start of a game", {5, 0, 3, 1, 0, 0}, 1},
      {"level 1 again", {4, 30, 5, 1, 0, 0}, 1},
      {"level 2", {3, 120, 7, 2, 1, 0}, 2},
      {"level 3", {2, -150, 0, 3, 12, 0}, 3},
      {"level 3, long snake", {1, -99999, 22, 3, 1234, 0}, 3},
      {"level 5", {5, 2147483647, 21, 5, 99999, 0}, 5},
      {"level 7, no lives", {0, 50, 12, 7, 7, 0}, 7},
      {"level 9, six lives", {6, 1000000, 1, 9, 88, 0}, 9},
      {"level 10", {5, 31337, 22, 10, 123456, 0}, 10},
      {"level 11 argument", {5, 31337, 3, 11, 5, 0}, 11},
      {"back to level 2", {5, 10, 4, 2, 3, 0}, 2},
  };

  ALLEGRO_BITMAP *reference = al_create_bitmap(windowWidth, windowHeight);
  ALLEGRO_BITMAP *layered = al_create_bitmap(windowWidth, windowHeight);
  ASSERT_TRUE(reference != nullptr && layered != nullptr);
  BarrierLayout layout;
  fillBarrierLayout(layout);
  Barrier referenceBarriers[barrierCapacity] = {};
  Barrier layeredBarriers[barrierCapacity] = {};
  ::BoardLayer layer{}; // the game's record, not this fixture

  for (const BoardCase &c : cases) {
    drawOn(reference);
    drawBoard(layout, game.boardFonts, &c.stats, c.level, referenceBarriers);
    drawOn(layered);
    drawBoardLayered(layer, layout, game.boardFonts, &c.stats, c.level, layeredBarriers);
    EXPECT_EQ(countDifferingPixels(reference, layered), 0) << c.what;
    EXPECT_EQ(std::memcmp(referenceBarriers, layeredBarriers, sizeof referenceBarriers), 0)
        << c.what << ": the barrier list must be rebuilt the same way";
  }

  al_set_target_backbuffer(display);
  destroyBoardLayer(layer);
  EXPECT_EQ(layer.bitmap, nullptr);
  al_destroy_bitmap(reference);
  al_destroy_bitmap(layered);
}

} // namespace
