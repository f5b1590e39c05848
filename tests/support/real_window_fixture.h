// A real window on the X display with the game's own fonts, loaded by the
// game's loadFonts, for tests that draw for real. A test's fixture derives
// from it; the window and the fonts are released after each test.
#pragma once

#include "game/game_state.h"

#include <gtest/gtest.h>

class RealWindowTest : public testing::Test {
protected:
  // Brings up the library and the addons the game uses, opens the game's
  // window with video bitmaps, and loads the fonts into `game`. Any failure
  // fails the test here.
  void SetUp() override;
  void TearDown() override;

  ALLEGRO_DISPLAY *display = nullptr;
  // Only the fonts are filled in: boardFonts and bannerFont.
  GameState game{};
};
