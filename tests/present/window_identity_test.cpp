// The window's icon, drawn in memory at start-up by the code that draws the
// desktop icon files (the end-to-end test compares the two pixel for pixel).
#include "present/icon_picture.h"
#include "scripted_run.h"

#include <allegro5/allegro_primitives.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Blender {
  int op, src, dst, alphaOp, alphaSrc, alphaDst;
};

Blender currentBlender() {
  Blender b{};
  al_get_separate_blender(&b.op, &b.src, &b.dst, &b.alphaOp, &b.alphaSrc, &b.alphaDst);
  return b;
}

// How many opaque pixels of the icon pass a test of their colour.
template <typename Test> int pixelsWhere(ALLEGRO_BITMAP *icon, Test test) {
  int count = 0;
  for (int y = 0; y < al_get_bitmap_height(icon); ++y) {
    for (int x = 0; x < al_get_bitmap_width(icon); ++x) {
      unsigned char r, g, b, a;
      al_unmap_rgba(al_get_pixel(icon, x, y), &r, &g, &b, &a);
      if (a == 255 && test(r, g, b)) {
        ++count;
      }
    }
  }
  return count;
}

// The snake's yellow (252, 192, 13), also where it blends into an outline.
bool yellowish(int r, int g, int b) { return r > 150 && g > 100 && b < 60 && r > g; }
// The rival's red (252, 0, 0).
bool reddish(int r, int g, int b) { return r > 150 && g < 60 && b < 60; }
bool white(int r, int g, int b) { return r > 240 && g > 240 && b > 240; }

// At every size, even 16 pixels, the icon is opaque and shows the game's
// yellow balls, the red rival and the white field, and drawing it leaves the
// caller's target, blender and bitmap settings alone: the game draws it
// between loading its assets and its first frame.
TEST(WindowIcon, EverySizeShowsTheGamesBallsAndLeavesTheDrawingStateAlone) {
  ASSERT_TRUE(al_init());
  ASSERT_TRUE(al_init_primitives_addon());
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  ALLEGRO_BITMAP *canvas = al_create_bitmap(8, 8);
  ASSERT_NE(canvas, nullptr);
  al_set_target_bitmap(canvas);
  al_set_separate_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA, ALLEGRO_ADD,
                          ALLEGRO_ONE, ALLEGRO_ONE);
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE);
  al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ANY_32_WITH_ALPHA);
  const Blender before = currentBlender();

  for (int size : iconSizes) {
    SCOPED_TRACE("icon of " + std::to_string(size) + " px");
    ALLEGRO_BITMAP *icon = makeIconPicture(size);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(al_get_bitmap_width(icon), size);
    EXPECT_EQ(al_get_bitmap_height(icon), size);
    const int area = size * size;
    EXPECT_GE(pixelsWhere(icon, yellowish), area / 8) << "too little of the snake's yellow";
    EXPECT_GE(pixelsWhere(icon, reddish), area / 60) << "too little of the rival's red";
    EXPECT_GE(pixelsWhere(icon, white), area / 8) << "too little of the white field";
    EXPECT_EQ(pixelsWhere(icon, [](int, int, int) { return true; }), area)
        << "the icon is not opaque all over";
    al_destroy_bitmap(icon);

    EXPECT_EQ(al_get_target_bitmap(), canvas);
    const Blender after = currentBlender();
    EXPECT_EQ(after.op, before.op);
    EXPECT_EQ(after.src, before.src);
    EXPECT_EQ(after.dst, before.dst);
    EXPECT_EQ(after.alphaSrc, before.alphaSrc);
    EXPECT_EQ(after.alphaDst, before.alphaDst);
    EXPECT_EQ(al_get_new_bitmap_flags(), ALLEGRO_MEMORY_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE);
    EXPECT_EQ(al_get_new_bitmap_format(), ALLEGRO_PIXEL_FORMAT_ANY_32_WITH_ALPHA);
  }
  al_set_target_bitmap(nullptr);
  al_destroy_bitmap(canvas);
  al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
  al_set_new_bitmap_flags(0);
  al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ANY_WITH_ALPHA);
}

// Where no bitmap can be made (the scripted runs refuse them), the icon is
// left out and nothing is drawn before the title's first veiled frame.
TEST(WindowIcon, WithoutBitmapsNothingIsDrawnBeforeTheTitle) {
  GameState state{};
  Script script;
  script.quitAt = 0.5;
  const RunRecord run = runScripted(script, state);
  ASSERT_EQ(run.exitStatus, 0);
  std::vector<std::string> first;
  for (const LibraryCall &call : run.calls) {
    if (call.frame > 0) {
      break;
    }
    if (call.name.rfind("al_draw", 0) == 0 || call.name == "al_clear_to_color") {
      first.push_back(call.name);
    }
  }
  EXPECT_EQ(first, (std::vector<std::string>{"al_draw_bitmap", "al_draw_filled_rectangle"}));
}

} // namespace
