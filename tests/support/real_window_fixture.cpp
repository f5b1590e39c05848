/*
 * Opens a real window and loads the fonts before each test, then releases both after it.
 */
#include "real_window_fixture.h"

#include "present/fonts.h"

#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdlib>

void RealWindowTest::SetUp() {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test needs an X display (DISPLAY unset)";
  ASSERT_TRUE(al_init()) << "cannot initialise the library";
  ASSERT_TRUE(al_init_primitives_addon());
  ASSERT_TRUE(al_init_font_addon());
  ASSERT_TRUE(al_init_ttf_addon());
  // Applies only to bitmaps made afterwards, so it has to come before the fonts are loaded.
  al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
  display = al_create_display(windowWidth, windowHeight);
  ASSERT_NE(display, nullptr) << "cannot open a window on DISPLAY=" << std::getenv("DISPLAY");
  ASSERT_TRUE(loadFonts(game)) << "the game's fonts must be in the working directory";
}

void RealWindowTest::TearDown() {
  // TearDown also runs after a SetUp that failed, possibly before any window was opened.
  if (display == nullptr) {
    return;
  }
  // The fonts go while their display still exists and is current, since their glyphs are kept in
  // video bitmaps tied to it.
  al_set_target_backbuffer(display);
  destroyFonts(game);
  al_destroy_display(display);
  display = nullptr;
}
