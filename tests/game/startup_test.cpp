#include "scripted_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(StartUp, StateWhenTheFirstEventIsTaken) {
  GameState state{};
  Script script;
  script.quitAt = 0.1;
  bool seen = false;
  script.onPass = [&](const GameState &s, const PassView &view) {
    if (view.passes != 0) {
      return;
    }
    seen = true;
    EXPECT_TRUE(headingFlags.down);
    EXPECT_FALSE(headingFlags.up || headingFlags.left || headingFlags.right);
    EXPECT_EQ(s.snake[0].heading, headingDown);
    EXPECT_EQ(s.snake[0].x, 100);
    EXPECT_EQ(s.snake[0].y, 90);
    EXPECT_EQ(s.snake[1].x, 80);
    EXPECT_EQ(s.snake[2].x, 60);
    EXPECT_EQ(s.stats.lives, 5);
    EXPECT_EQ(s.stats.score, 0);
    EXPECT_EQ(s.stats.length, 3);
    EXPECT_EQ(s.stats.level, 1);
    EXPECT_EQ(s.stats.murdered, 0);
    EXPECT_EQ(s.barriers[0].count, 0);
    for (const Bullet &b : s.bullets) {
      EXPECT_FALSE(b.active);
      EXPECT_EQ(b.x, 0);
      EXPECT_EQ(b.y, 0);
      EXPECT_EQ(b.speed, 10);
    }
    EXPECT_FALSE(s.rival.active);
    EXPECT_TRUE(s.rival.awaitingSpawn);
    EXPECT_TRUE(rivalSpawnEnabled);
    EXPECT_EQ(s.rival.length, 5);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(s.rivalMoves[k].heading, k);
    }
    EXPECT_EQ(s.moveChoice.upDistance, 1001);
    EXPECT_EQ(s.moveChoice.rightDistance, 1001);
    EXPECT_TRUE(s.frameDue);
    EXPECT_TRUE(s.titleFadePending);
    EXPECT_FALSE(s.gameStarted || s.quitRequested || s.controlsEnabled);
    EXPECT_EQ(s.timerCount, 0);
    EXPECT_EQ(s.nextPlayerMove, 0);
    EXPECT_EQ(s.tailX, 60);
    EXPECT_EQ(s.tailY, 90);
    EXPECT_EQ(s.barrierLayout.barrierX[17], 460);
    EXPECT_EQ(s.barrierLayout.barrierY[12], 150);
    EXPECT_EQ(s.food.x, 60 + 20 * s.food.col);
    EXPECT_EQ(s.food.y, 90 + 20 * s.food.row);
  };
  const RunRecord run = runScripted(script, state);
  EXPECT_TRUE(seen);
  EXPECT_EQ(run.exitStatus, 0);
}

// The food's cell and the rival's heading are the first three draws, in the
// order row, column, heading, after seeding with the calendar time.
TEST(StartUp, FirstThreeRandomDrawsAreFoodRowColumnAndRivalHeading) {
  for (unsigned int seed : {1u, 777u, 1766053200u}) {
    // The expected values come from the same generator the game uses, so they must be drawn before
    // the run, which seeds it again. Separate statements fix the order of the three draws.
    std::srand(seed);
    const int row = std::rand() % 20;
    const int col = std::rand() % 30;
    const int heading = std::rand() % 4;

    GameState state{};
    Script script;
    script.seed = seed;
    // The run ends on the title, before play can move the food or turn the rival.
    script.quitAt = 0.05;
    const RunRecord run = runScripted(script, state);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(state.food.row, row) << seed;
    EXPECT_EQ(state.food.col, col) << seed;
    EXPECT_EQ(state.rival.heading, heading) << seed;
    EXPECT_EQ(state.food.active, 1);
  }
}

TEST(StartUp, EscOrCloseOnTheTitleEndsTheRunWithStatusZeroAfterThatPass) {
  // The second run starts in the same process from the globals that the first teardown left.
  for (bool useClose : {false, true}) {
    GameState state{};
    Script script;
    if (useClose) {
      script.closeWindow(0.0);
    } else {
      script.press(0.0, keyEscape);
    }
    const RunRecord run = runScripted(script, state);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(state.quitRequested);
    // Even a quit that is the very first event lets its pass fade the title in
    // (four veiled frames) and show the plain title once.
    EXPECT_EQ(run.passes, 1);
    EXPECT_EQ(run.flips, 5);
    // Teardown released what start-up made.
    EXPECT_EQ(state.display, nullptr);
    // These two pointers are globals, so a value left here would carry over into the next run.
    EXPECT_EQ(themeInstance, nullptr);
    EXPECT_EQ(gunshotSample, nullptr);
  }
}

// Every add-on and device start-up needs is checked as it starts: one that
// fails is named in the game's one line, and the run ends with -1 before any
// asset is loaded or any event taken. Drawing for real, the game keeps its
// own pictures and starts the keyboard first: checked there too.
TEST(StartUp, AnAddOnOrDeviceThatCannotStartIsNamedAndEndsTheRun) {
  struct Case {
    const char *start;
    const char *line;
    bool realDrawing;
  };
  const Case cases[] = {
      {"al_init_primitives_addon", "cannot start the library's primitives add-on", false},
      {"al_install_keyboard", "cannot start the keyboard", false},
      {"al_init_font_addon", "cannot start the library's font add-on", false},
      {"al_init_ttf_addon", "cannot start the library's TrueType font add-on", false},
      {"al_init_image_addon", "cannot start the library's image add-on", false},
      {"al_init_acodec_addon", "cannot start the library's audio codec add-on", false},
      {"al_install_keyboard", "cannot start the keyboard", true},
      {"al_init_primitives_addon", "cannot start the library's primitives add-on", true},
  };
  for (const Case &c : cases) {
    GameState state{};
    Script script;
    script.quitAt = 0.1;
    script.failingStart = c.start;
    script.realDrawing = c.realDrawing;
    testing::internal::CaptureStderr();
    const RunRecord run = runScripted(script, state);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.exitStatus, -1) << c.start;
    EXPECT_EQ(told, std::string("rivalsnake: ") + c.line + "\n") << c.start;
    EXPECT_EQ(run.passes, 0) << c.start;
    EXPECT_EQ(gunshotSample, nullptr) << c.start;
    // What start-up made is released.
    EXPECT_EQ(state.display, nullptr) << c.start;
    EXPECT_EQ(state.introImage, nullptr) << c.start;
  }
}

} // namespace
