// The play frame, lives, game over and level-up, through the real event loop.
#include "scripted_run.h"
#include "situations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The food far from the snake's path, so a test sees only what it sets up.
void parkFood(GameState &s) { putFood(s, 29, 19); }

TEST(PlayFrame, FirstTwoStepsGoDownThenTheHeldArrowTurnsEveryNineCounts) {
  GameState state{};
  // The callbacks set up and record while the loop runs. The checks wait until runScripted has
  // returned, because log and state are filled only during the run.
  Script script = startedGame(quietSeed, 1.9);
  script.hold(0.6, 2.4, keyLeft);
  HeadPath log;
  script.onStart = [](GameState &s, const PassView &) { parkFood(s); };
  script.onPass = [&](GameState &s, const PassView &) { log.watch(s); };
  runScripted(script, state);
  // ASSERT rather than EXPECT: a shorter log must stop the test here, before the fixed indexes
  // below read past its end.
  ASSERT_GE(log.cells.size(), 6u);
  EXPECT_EQ(log.cells[0], Cell(100, 90));
  EXPECT_EQ(log.cells[1], Cell(100, 110));
  EXPECT_EQ(log.cells[2], Cell(100, 130));
  EXPECT_EQ(log.cells[3], Cell(80, 130));
  EXPECT_EQ(log.cells[4], Cell(60, 130));
  // Up to the wall on the left, one step every 9 counts.
  for (size_t i = 2; i < 5; ++i) {
    // The gaps checked are those ending at cells 2, 3 and 4. The first step's own delay, between
    // cells 0 and 1, is left out.
    EXPECT_EQ(log.counts[i] - log.counts[i - 1], 9) << "step " << i;
  }
}

TEST(PlayFrame, TwoArrowsHeldTogetherTurnNothing) {
  GameState state{};
  Script script = startedGame(quietSeed, 1.9);
  script.press(0.6, keyLeft).press(0.6, keyUp);
  HeadPath log;
  script.onStart = [](GameState &s, const PassView &) { parkFood(s); };
  script.onPass = [&](GameState &s, const PassView &) { log.watch(s); };
  runScripted(script, state);
  ASSERT_GE(log.cells.size(), 6u);
  // A Left that was obeyed would show up as a cell at x = 80, as in the test above.
  for (const Cell &c : log.cells) {
    EXPECT_EQ(c.first, 100);
  }
}

TEST(PlayFrame, AMealIsNotShownAndTheNewPartAppearsAtTheTail) {
  GameState state{};
  Script script = startedGame(quietSeed, 1.9);
  int flipsBeforeMeal = -1;
  int flipsAfterMeal = -1;
  int scoreAfterMeal = -1;
  Cell newPart{0, 0};
  Cell tailBeforeMeal{0, 0};
  script.onStart = [](GameState &s, const PassView &) {
    // Row 3 and column 2 must agree with the pixel position: x = 60 + 20 * 2 = 100 and y = 90 + 20
    // * 3 = 150.
    s.food = Food{1, 3, 2, 100, 150, 0}; // right below the start, two steps on
  };
  script.onPass = [&](GameState &s, const PassView &view) {
    // Overwritten on each pass at length 3, so what remains is the state just before the meal. The
    // branch for length 4 records only once, since later passes flip again and move the tail.
    if (s.stats.length == 3) {
      flipsBeforeMeal = view.flips;
      tailBeforeMeal = {s.snake[2].x, s.snake[2].y};
    } else if (s.stats.length == 4 && flipsAfterMeal < 0) {
      flipsAfterMeal = view.flips;
      scoreAfterMeal = s.stats.score;
      newPart = {s.snake[3].x, s.snake[3].y};
    }
  };
  const RunRecord run = runScripted(script, state);
  ASSERT_GE(flipsAfterMeal, 0);
  EXPECT_EQ(flipsAfterMeal, flipsBeforeMeal) << "the meal frame shows nothing";
  EXPECT_EQ(scoreAfterMeal, 10);
  EXPECT_EQ(newPart, tailBeforeMeal);
  EXPECT_EQ(run.timesPlayed("bite"), 1);
  // The food went to a cell away from the snake's rows and columns.
  EXPECT_NE(state.food.x, 100);
  EXPECT_NE(state.food.y, 150);
}

TEST(Lives, AHeadLeavingTheFieldIsDrawnRedThenCostsALifeAtTheNextFrame) {
  GameState state{};
  Script script = startedGame(quietSeed, 5.4);
  bool redOutside = false;
  int livesAfter = 0;
  Cell headAfter{0, 0};
  script.onStart = [](GameState &s, const PassView &) { parkFood(s); };
  script.onPass = [&](GameState &s, const PassView &) {
    // livesAfter doubles as a latch: only the first pass with four lives is recorded, before the
    // restarted snake can step away from its start cell.
    if (s.stats.lives == 4 && livesAfter == 0) {
      livesAfter = 4;
      headAfter = {s.snake[0].x, s.snake[0].y};
    }
  };
  const RunRecord run = runScripted(script, state);
  for (const LibraryCall &c : run.named("al_draw_filled_circle")) {
    // The lowest row is y = 90 + 20 * 19 = 470, so 490 is one cell below the field, reached after
    // 20 steps down from y = 90.
    if (c.args[0] == 100 && c.args[1] == 490 && c.color.r == 1 && c.color.g == 0) {
      redOutside = true;
    }
  }
  EXPECT_TRUE(redOutside);
  EXPECT_EQ(livesAfter, 4);
  EXPECT_EQ(headAfter, Cell(100, 90));
  EXPECT_EQ(run.timesPlayed("failure"), 1);
  const std::vector<double> &rests = run.rests;
  EXPECT_NE(std::find(rests.begin(), rests.end(), 2.0), rests.end());
}

TEST(Lives, FiveFatalPositionsBringTheGameOverScreenUntilEsc) {
  GameState state{};
  Script script = startedGame(quietSeed, 100.0);
  script.press(40.0, keyEscape);
  int minimumLives = 5;
  script.onStart = [](GameState &s, const PassView &) { parkFood(s); };
  script.onPass = [&](GameState &s, const PassView &) {
    minimumLives = std::min(minimumLives, s.stats.lives);
  };
  const RunRecord run = runScripted(script, state);
  EXPECT_EQ(run.exitStatus, 0);
  // The first four fatal positions take the lives from 5 to 1, each with a failure sound. The
  // fifth brings the banner with the counter still at 1, so neither a zero nor a fifth sound is
  // expected.
  EXPECT_EQ(minimumLives, 1);
  EXPECT_EQ(run.timesPlayed("failure"), 4);
  const std::vector<LibraryCall> texts = run.named("al_draw_textf");
  int banners = 0;
  for (const LibraryCall &c : texts) {
    if (c.text == "GAME OVER") {
      ++banners;
      EXPECT_EQ(c.args[0], 110);
      EXPECT_EQ(c.args[1], 165);
    }
  }
  // Each game-over frame rests 2 s; the screen stays until ESC at 40 s.
  EXPECT_GE(banners, 5);
  // ESC can arrive during a 2 s rest, so the end may come some 2 s after the key; the bound leaves
  // one more second.
  EXPECT_LT(run.endTime, 43.0);
  EXPECT_GE(run.endTime, 40.0);
}

TEST(LevelUp, ALengthOf22RaisesTheLevelRestartsTheSnakeAndBringsBarriers) {
  GameState state{};
  Script script = startedGame(quietSeed, 1.4);
  bool grown = false;
  int levelSeen = 1;
  int lengthAfter = 0;
  int barriersAfter = -1;
  script.onPass = [&](GameState &s, const PassView &) {
    // Parked again after each pass, not just once, so that food placed anew during the run is
    // moved away too.
    parkFood(s);
    // The grown flag matters after the level-up: the restarted snake passes y = 110 again and
    // would otherwise be lengthened a second time.
    if (s.gameStarted && !grown && s.snake[0].y == 110) {
      // Pretend the snake has eaten its way to 22 parts.
      for (int i = 3; i < 22; ++i) {
        // Parts 3 to 21 stand in the column x = 640, from y = 470 up to 470 - 20 * 18 = 110, far
        // from the head at x = 100.
        s.snake[i] = {640, 470 - 20 * (i - 3), 0};
      }
      s.stats.length = 22;
      grown = true;
    }
    if (s.stats.level == 2 && levelSeen == 1) {
      levelSeen = 2;
      lengthAfter = s.stats.length;
    }
    if (s.stats.level == 2) {
      barriersAfter = s.barriers[0].count;
    }
  };
  const RunRecord run = runScripted(script, state);
  EXPECT_EQ(levelSeen, 2);
  EXPECT_EQ(lengthAfter, 3);
  EXPECT_EQ(barriersAfter, 4);
  EXPECT_EQ(run.timesPlayed("levelup"), 1);
  // All five lives remain, which tells this restart from one caused by a death.
  EXPECT_EQ(state.stats.lives, 5);
}

TEST(Keys, AnArrowTappedBetweenTwoTicksTurnsNothing) {
  GameState state{};
  Script script = startedGame(quietSeed, 2.4);
  bool tapped = false;
  HeadPath log;
  script.onPass = [&](GameState &s, const PassView &) {
    parkFood(s);
    if (!tapped && s.snake[0].y == 190) {
      // Down and up again before the next tick of the frame timer.
      injectInput(ALLEGRO_EVENT_KEY_DOWN, keyLeft);
      injectInput(ALLEGRO_EVENT_KEY_UP, keyLeft);
      tapped = true;
    }
    log.watch(s);
  };
  runScripted(script, state);
  // Without this check the column test below would also pass if the tap had never been sent.
  EXPECT_TRUE(tapped);
  for (const Cell &c : log.cells) {
    EXPECT_EQ(c.first, 100);
  }
}

} // namespace
