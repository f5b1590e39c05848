#include "scripted_run.h"

#include <gtest/gtest.h>

namespace {

// The veil of each fade frame, as the colour of its full-window rectangle.
std::vector<ALLEGRO_COLOR> veils(const RunRecord &run) {
  std::vector<ALLEGRO_COLOR> out;
  for (const LibraryCall &call : run.named("al_draw_filled_rectangle")) {
    if (call.args == std::vector<float>{0, 0, 700, 530}) {
      out.push_back(call.color);
    }
  }
  return out;
}

TEST(Title, FadesInThroughFourWhiteVeilsThenShowsThePlainPicture) {
  GameState state{};
  Script script;
  script.quitAt = 1.0;
  const RunRecord run = runScripted(script, state);
  const std::vector<ALLEGRO_COLOR> v = veils(run);
  ASSERT_EQ(v.size(), 4u);
  const float alphas[] = {1.0f, 0.75f, 0.5f, 0.25f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[i].a, alphas[i]);
    EXPECT_FLOAT_EQ(v[i].r, alphas[i]);
    EXPECT_FLOAT_EQ(v[i].b, alphas[i]);
  }
  ASSERT_GE(run.rests.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(run.rests[i], 0.05);
  }
  // Then only plain frames: the picture at (0, 0), nothing over it.
  const std::vector<LibraryCall> fifth = run.frame(4);
  ASSERT_EQ(fifth.size(), 1u);
  EXPECT_EQ(fifth[0].name, "al_draw_bitmap");
  EXPECT_EQ(fifth[0].handle, run.named("al_draw_bitmap").front().handle);
  EXPECT_EQ(fifth[0].args, (std::vector<float>{0, 0, 0}));
  EXPECT_GT(run.flips, 30); // the title keeps being shown while it waits
  EXPECT_EQ(run.named("al_play_sample_instance").size(), static_cast<size_t>(run.passes));
}

TEST(Title, EnterFadesOutInTwentyFramesNeverFullyCoveredAndStartsTheGame) {
  GameState state{};
  Script script;
  script.press(0.5, keyEnter).quitAt = 1.0;
  // The pass that took ENTER from the queue, and the first pass after which
  // the game had started: the same one, since the fade runs inside it.
  long enterPass = -1;
  long startedPass = -1;
  script.onPass = [&](const GameState &s, const PassView &view) {
    if (enterPass < 0 && !view.record->inputTakenAt.empty()) {
      enterPass = view.passes;
    }
    if (startedPass < 0 && s.gameStarted) {
      startedPass = view.passes;
    }
  };
  const RunRecord run = runScripted(script, state);
  ASSERT_GE(enterPass, 1);
  EXPECT_EQ(startedPass, enterPass);
  std::vector<ALLEGRO_COLOR> v = veils(run);
  ASSERT_EQ(v.size(), 24u); // four in, twenty out
  v.erase(v.begin(), v.begin() + 4);
  EXPECT_FLOAT_EQ(v.front().a, 0.0f);
  EXPECT_FLOAT_EQ(v[1].a, 0.05f);
  // The float sum overshoots 0.95 a little; the next step passes 1 and ends the
  // fade before a fully opaque veil is drawn.
  EXPECT_GT(v.back().a, 0.95f);
  EXPECT_LT(v.back().a, 0.9500002f);
  for (const ALLEGRO_COLOR &c : v) {
    EXPECT_LT(c.a, 1.0f);
    EXPECT_EQ(c.r, 0.0f);
    EXPECT_NEAR(c.b, c.a * 0.1f, 1e-6);
  }
  int shortRests = 0;
  for (double r : run.rests) {
    shortRests += r == 0.01 ? 1 : 0;
  }
  EXPECT_EQ(shortRests, 20);
  EXPECT_EQ(run.timesPlayed("okay"), 1);
  const LibraryCall okay = run.named("al_play_sample").front();
  EXPECT_EQ(okay.args, (std::vector<float>{1.0f, 0.0f, 1.0f, ALLEGRO_PLAYMODE_ONCE, 0.0f}));
}

TEST(Title, SecondEnterAndSpaceBeforeTheGameDoNothing) {
  GameState state{};
  Script script;
  script.tap(0.3, keySpace).tap(0.5, keyEnter).tap(0.8, keyEnter).quitAt = 1.2;
  const RunRecord run = runScripted(script, state);
  // One fade-out only, and no gunshot: the only effect is the confirmation.
  EXPECT_EQ(veils(run).size(), 24u);
  EXPECT_EQ(run.timesPlayed("okay"), 1);
  EXPECT_EQ(run.timesPlayed("gunshot"), 0);
  for (const Bullet &b : state.bullets) {
    EXPECT_FALSE(b.active);
  }
}

// A title flip that waits for the screen's refresh must not let the timers'
// events pile up: after a minute on the title, ENTER still acts at once.
TEST(Title, NeverFallsBehindWhenEachFlipWaitsForTheRefresh) {
  GameState state{};
  Script script;
  script.flipCost = 1.0 / 60.0;
  script.press(60.0, keyEnter).quitAt = 61.0;
  const RunRecord run = runScripted(script, state);
  ASSERT_FALSE(run.inputTakenAt.empty());
  EXPECT_LE(run.inputTakenAt[0] - 60.0, 2.0 / 60.0 + 1e-9);
  EXPECT_TRUE(state.gameStarted);
}

} // namespace
