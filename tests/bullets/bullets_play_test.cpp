// Shooting in the running game, on the scripted driver's virtual clock.
#include "scripted_run.h"
#include "situations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// A rival held still across the snake's column, in the line of fire.
void putRivalInTheLineOfFire(GameState &g) {
  putFood(g, 22, 3);
  putRival(g, headingLeft, {{100, 390}, {120, 390}, {140, 390}, {160, 390}, {180, 390}});
  holdRival(g);
}

// What bullet 0 and the snake's head were at the pass that fired it.
struct Shot {
  bool seen = false;
  Bullet bullet{};
  SnakePart head{};
  HeadingFlags flags{};
  int lives = 0;
  int flips = 0;
};

void noteFirstShot(Shot &shot, const GameState &s, const PassView &view) {
  if (!shot.seen && s.bullets[0].active) {
    shot = {true, s.bullets[0], s.snake[0], headingFlags, s.stats.lives, view.flips};
  }
}

// Key events are timed off the ticks, so no frame runs in the pass that fires
// and the bullet is seen where it was armed.
TEST(Shooting, SpaceBeforeEnterDoesNothingAfterItFiresDownFromTheHead) {
  GameState state{};
  Script script = startedGame(defaultScriptSeed, 2.2);
  script.tap(0.3013, keySpace).tap(1.2345, keySpace);
  script.onPassInPlayOnly = false; // the title's passes are watched too
  bool armedOnTitle = false;
  Shot shot;
  std::vector<Point> flight;
  script.onStart = [](GameState &s, const PassView &) {
    putFood(s, 27, 18); // no meal, so no rival in the line of fire
  };
  script.onPass = [&](GameState &s, const PassView &view) {
    if (!s.gameStarted) {
      for (const Bullet &b : s.bullets) {
        armedOnTitle = armedOnTitle || b.active;
      }
      return;
    }
    noteFirstShot(shot, s, view);
    if (shot.seen && s.bullets[0].active && (flight.empty() || flight.back().y != s.bullets[0].y)) {
      flight.push_back({s.bullets[0].x, s.bullets[0].y});
    }
  };
  const RunRecord run = runScripted(script, state);

  EXPECT_FALSE(armedOnTitle);
  EXPECT_EQ(run.timesPlayed("gunshot"), 1);
  for (const LibraryCall &call : run.named("al_play_sample")) {
    if (call.text == "gunshot") {
      EXPECT_GT(call.time, 1.2);
    }
  }
  ASSERT_TRUE(shot.seen);
  EXPECT_EQ(shot.head.heading, headingDown) << "no turn yet";
  EXPECT_EQ(shot.bullet.heading, headingDown);
  EXPECT_EQ(shot.bullet.x, shot.head.x);
  EXPECT_EQ(shot.bullet.y, shot.head.y);

  // Ten pixels down per frame until the bottom edge retires it.
  ASSERT_GE(flight.size(), 3u);
  for (size_t n = 0; n < flight.size(); ++n) {
    EXPECT_EQ(flight[n].x, shot.head.x);
    EXPECT_EQ(flight[n].y, shot.head.y + 10 * static_cast<int>(n)) << "move " << n;
  }
  EXPECT_EQ(flight.back().y, 470);
  EXPECT_FALSE(state.bullets[0].active);
  EXPECT_EQ(state.bullets[0].y, 480);

  int drawn = 0;
  for (const LibraryCall &call : run.named("al_draw_filled_circle")) {
    if (call.args[2] == 3.0f) {
      ++drawn;
      EXPECT_EQ(call.args[0], static_cast<float>(shot.head.x));
      EXPECT_LT(call.args[1], 480.0f) << "never drawn on the edge";
    }
  }
  EXPECT_EQ(drawn, static_cast<int>(flight.size()) - 1) << "drawn after each move in the field";
}

// The head's heading code changes only when the player steers: the snake put
// back after a lost life runs down, but shoots the way it went before.
TEST(Shooting, AfterALostLifeTheBulletFliesTheOldHeading) {
  GameState state{};
  Script script = startedGame(defaultScriptSeed, 8.6);
  script.hold(1.0, 1.3, keyRight).tap(8.0123, keySpace);
  Shot shot;
  std::vector<Point> flight;
  script.onStart = [](GameState &s, const PassView &) {
    putFood(s, 27, 18); // out of the snake's way
  };
  script.onPass = [&](GameState &s, const PassView &view) {
    noteFirstShot(shot, s, view);
    if (shot.seen && s.bullets[0].active && (flight.empty() || flight.back().x != s.bullets[0].x)) {
      flight.push_back({s.bullets[0].x, s.bullets[0].y});
    }
  };
  runScripted(script, state);

  ASSERT_TRUE(shot.seen);
  ASSERT_EQ(shot.lives, 4) << "the shot came after the first lost life";
  ASSERT_TRUE(shot.flags.down);
  EXPECT_EQ(shot.head.x, 100);
  EXPECT_EQ(shot.head.heading, headingRight);
  EXPECT_EQ(shot.bullet.heading, headingRight);
  ASSERT_GE(flight.size(), 3u);
  for (size_t n = 0; n < flight.size(); ++n) {
    EXPECT_EQ(flight[n].x, 100 + 10 * static_cast<int>(n)) << "move " << n;
    EXPECT_EQ(flight[n].y, shot.head.y) << "move " << n;
  }
}

TEST(Shooting, ShotRivalIsCountedAndShownOnTheHeadUpBar) {
  GameState state{};
  Script script = startedGame(defaultScriptSeed, 2.0);
  script.tap(1.0123, keySpace);
  int hitAtFlips = -1;
  script.onStart = [](GameState &s, const PassView &) { putRivalInTheLineOfFire(s); };
  script.onPass = [&](GameState &s, const PassView &view) {
    if (hitAtFlips < 0 && s.stats.murdered > 0) {
      hitAtFlips = view.flips;
    }
  };
  const RunRecord run = runScripted(script, state);

  ASSERT_GT(hitAtFlips, 0);
  EXPECT_EQ(state.stats.murdered, 1);
  EXPECT_FALSE(state.rival.active);
  EXPECT_TRUE(state.rival.awaitingSpawn);
  EXPECT_TRUE(rivalSpawnEnabled);
  EXPECT_FALSE(state.bullets[0].active);
  EXPECT_EQ(state.bullets[0].x, 100);
  EXPECT_EQ(state.bullets[0].y, 390);
  EXPECT_EQ(state.stats.score, 0);

  int before = 0;
  int after = 0;
  for (const LibraryCall &call : run.named("al_draw_textf")) {
    if (call.args[0] != 320.0f || call.args[1] != 0.0f) {
      continue;
    }
    if (call.frame < hitAtFlips) {
      ++before;
      EXPECT_EQ(call.text, "0") << "frame " << call.frame;
    } else {
      ++after;
      EXPECT_EQ(call.text, "1") << "frame " << call.frame;
    }
  }
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
}

// The same shot in a game drawn for real, through the kept board picture: the
// count on the screen itself turns from 0 to a red 1.
TEST(Shooting, TheKillCountChangesOnTheScreen) {
  GameState state{};
  Script script = startedGame(defaultScriptSeed, 2.0);
  script.tap(1.0123, keySpace);
  script.realDrawing = true;
  script.recordCalls = false;
  // The digits after "MURDERED:".
  const int area[4] = {318, 0, 30, 28};
  std::copy(area, area + 4, script.captureArea);
  int hitAtFlips = -1;
  script.onStart = [](GameState &g, const PassView &) { putRivalInTheLineOfFire(g); };
  script.onPass = [&](GameState &g, const PassView &view) {
    if (hitAtFlips < 0 && g.stats.murdered > 0) {
      hitAtFlips = view.flips;
    }
  };
  const RunRecord run = runScripted(script, state);
  ASSERT_GT(hitAtFlips, 0);
  ASSERT_EQ(state.stats.murdered, 1);

  const std::vector<uint32_t> *before = nullptr;
  const std::vector<uint32_t> *after = nullptr;
  for (const RunRecord::Capture &c : run.captures) {
    if (c.flipsBefore < hitAtFlips && c.flipsBefore > 24) {
      before = &c.pixels; // a play frame, past the title's fades
    } else if (c.flipsBefore > hitAtFlips && after == nullptr) {
      after = &c.pixels;
    }
  }
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_NE(*before, *after) << "the count on the screen did not change";
  // The narrow digit 1 alone has some 19 pixels of pure red.
  const long red = std::count(after->begin(), after->end(), 0xFF0000u);
  EXPECT_GT(red, 12) << "the new count is not drawn in red";
}

} // namespace
