// On a screen that keeps the shown frame's pixels (a browser's canvas), a
// changed frame draws only where it changed: the board's kept picture under
// every ball that moved, came or went, and the head-up bar when its numbers
// changed, then the balls there. Each frame so drawn must be, pixel for pixel,
// the frame drawn whole, at every flip of a real game: played twice on a real
// window whose flips keep its pixels, once drawing changes only and once
// drawing every changed frame whole.
#include "scripted_run.h"
#include "situations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

Script onAKeptScreen(const Script &base, bool changesOnly) {
  Script s = base;
  s.realDrawing = true;
  s.recordCalls = true; // to count the frames drawn whole
  s.captureHashesOnly = true;
  s.screenKeepsPicture = true;
  const int area[4] = {0, 0, windowWidth, windowHeight};
  std::copy(area, area + 4, s.captureArea);
  const auto inner = s.onPass;
  s.onPass = [inner, changesOnly](GameState &g, const PassView &view) {
    g.picture.changesOnly = changesOnly;
    if (inner) {
      inner(g, view);
    }
  };
  return s;
}

// A frame drawn whole fills the field's inside white, once.
long wholeFrames(const RunRecord &run) {
  long n = 0;
  for (const LibraryCall &call : run.named("al_draw_filled_rectangle")) {
    n += call.args == std::vector<float>{52, 82, 648, 478} ? 1 : 0;
  }
  return n;
}

struct Scenario {
  std::string what;
  Script script;
};

// From the title: a turn, a meal (the score and the energy bar change), a
// rival that crosses the field, a volley of shots at it, lost lives with
// their rests, and game over.
Scenario aVolleyAtTheRival() {
  Scenario c{"shots at the rival, a meal, lives lost, game over", Script{}};
  Script &s = c.script;
  s.seed = 4;
  s.tap(0.5, keyEnter);
  for (double t = 1.2; t < 7.0; t += 0.25) {
    s.tap(t, keySpace);
  }
  s.hold(1.0, 1.2, keyRight);
  s.quitAt = 22.0;
  s.onStart = [](GameState &g, const PassView &) {
    g.stats.lives = 2;
    putFood(g, 2, 4);
    putRival(g, headingUp, {{300, 250}, {300, 270}, {300, 290}, {300, 310}, {300, 330}});
  };
  return c;
}

// A snake of 21 parts at level 10 eats its way to level 11, where the board
// goes: frames over a board that changed beyond its head-up bar, and frames
// with no board at all, are drawn whole; then game over.
Scenario pastLevelTen() {
  Scenario c{"level 10 to 11, then game over", Script{}};
  Script &s = c.script;
  s.seed = 4;
  s.tap(0.3, keyEnter);
  s.quitAt = 12.0;
  s.onStart = [](GameState &g, const PassView &) {
    g.stats.level = 10;
    g.stats.lives = 1;
    g.stats.length = 21;
    for (int i = 0; i <= 10; ++i) {
      g.snake[i] = {cellX(2), cellY(10 - i), i == 0 ? headingDown : 0};
    }
    for (int i = 11; i < 21; ++i) {
      g.snake[i] = {cellX(3), cellY(i - 11), 0};
    }
    putFood(g, 2, 12);
  };
  return c;
}

// The player's snake held still across the rival's way while the rival
// hunts the food past it and bites it, and shots fly over both.
Scenario theRivalOverTheSnake() {
  Scenario c{"the rival crossing and biting a snake held still", Script{}};
  Script &s = c.script;
  s.seed = 7;
  s.tap(0.5, keyEnter);
  for (double t = 1.5; t < 5.0; t += 0.5) {
    s.tap(t, keySpace);
  }
  s.quitAt = 9.0;
  s.onStart = [](GameState &g, const PassView &) {
    g.stats.length = 9;
    for (int i = 0; i < 9; ++i) {
      g.snake[i] = {cellX(14 - i), cellY(8), i == 0 ? headingRight : 0};
    }
    holdPlayer(g);
    putFood(g, 10, 14);
    putRival(g, headingDown, {{cellX(10), cellY(3)}, {cellX(10), cellY(2)}, {cellX(10), cellY(1)}});
  };
  return c;
}

TEST(DrawnChanges, EveryFrameIsTheFrameDrawnWhole) {
  long wholeInPart = 0;
  long wholeInWhole = 0;
  for (const Scenario &c : {aVolleyAtTheRival(), pastLevelTen(), theRivalOverTheSnake()}) {
    GameState wholeState{};
    const RunRecord whole = runScripted(onAKeptScreen(c.script, false), wholeState);
    GameState partState{};
    const RunRecord part = runScripted(onAKeptScreen(c.script, true), partState);
    ASSERT_EQ(whole.exitStatus, 0) << c.what;
    ASSERT_EQ(part.exitStatus, 0) << c.what;

    ASSERT_EQ(part.captures.size(), whole.captures.size()) << c.what;
    ASSERT_GT(whole.captures.size(), 20u) << c.what;
    for (size_t i = 0; i < part.captures.size(); ++i) {
      EXPECT_EQ(part.captures[i].hash, whole.captures[i].hash)
          << c.what << ": frame " << i << " at " << part.captures[i].time << " s";
      EXPECT_DOUBLE_EQ(part.captures[i].time, whole.captures[i].time) << c.what;
    }
    // The same game: the same passes, sounds and rests.
    EXPECT_EQ(part.passes, whole.passes) << c.what;
    EXPECT_EQ(part.effects, whole.effects) << c.what;
    EXPECT_EQ(part.rests, whole.rests) << c.what;
    EXPECT_EQ(partState.stats.score, wholeState.stats.score) << c.what;
    EXPECT_LT(wholeFrames(part), wholeFrames(whole)) << c.what;
    wholeInPart += wholeFrames(part);
    wholeInWhole += wholeFrames(whole);
  }
  // Most changed frames of play drew their changes alone.
  EXPECT_LT(4 * wholeInPart, wholeInWhole) << wholeInPart << " of " << wholeInWhole;
}

} // namespace
