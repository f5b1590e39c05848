// The rival in the running game, on the scripted driver's virtual clock.
#include "scripted_run.h"
#include "situations.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Adds parts on the tail's cell up to the given length.
void growTo(GameState &g, int length) {
  // New parts share the tail's cell, so the snake covers no more ground: from 3 to 4, part 3 is a
  // copy of part 2. The length must be at least 1 on entry, because the copy reads the part before
  // the new one.
  while (g.stats.length < length) {
    g.snake[g.stats.length] = g.snake[g.stats.length - 1];
    g.stats.length += 1;
  }
}

// Works the quadrant out independently of the game: x up to 350 is left and y up to 270 is top,
// both bounds included. The cell (500, 410) gives 2 + 2 = 4.
int quadrantByHand(int x, int y) { return (x <= 350 ? 1 : 2) + (y <= 270 ? 0 : 2); }

// The heading code of the step from one cell to a neighbour.
int headingOfStep(Point from, Point to) {
  // Screen y grows downward, so a smaller y is a step up. The last line takes the step to be
  // horizontal, so two equal cells would read as a step right.
  if (to.y < from.y) {
    return headingUp;
  }
  if (to.y > from.y) {
    return headingDown;
  }
  return to.x < from.x ? headingLeft : headingRight;
}

bool isRivalFill(const LibraryCall &call) {
  unsigned char r = 0, g = 0, b = 0;
  al_unmap_rgb(call.color, &r, &g, &b);
  return call.name == "al_draw_filled_circle" && r == 252 && g == 0 && b == 0;
}

TEST(RivalInPlay, NoneBeforeLengthFourThenOneAwayFromTheHeadAndTheFood) {
  const unsigned seed = 2024;
  // Replays the draws of start-up: with the same seed, the third one modulo 4 is the heading
  // expected of the first rival. A further draw made before it at start-up would need one more
  // here.
  std::srand(seed);
  std::rand();
  std::rand();
  const int startHeading = std::rand() % 4;

  GameState state{};
  Script script = startedGame(seed, 3.0);
  bool rivalAtLengthThree = false;
  double grownAt = 0;
  bool spawned = false;
  GameState atSpawn{};
  script.onStart = [](GameState &s, const PassView &) {
    putFood(s, 22, 16); // (500, 410), bottom-right
  };
  script.onPass = [&](GameState &s, const PassView &view) {
    if (s.stats.length == 3) {
      rivalAtLengthThree = rivalAtLengthThree || s.rival.active;
      // The length stays at 3 until 1.3 seconds so that the flag above has passes in which a rival
      // could show up too early.
      if (view.now >= 1.3) {
        growTo(s, 4);
        grownAt = view.now;
      }
    } else if (s.rival.active && !spawned) {
      spawned = true;
      atSpawn = s;
    }
  };
  runScripted(script, state);

  EXPECT_FALSE(rivalAtLengthThree);
  ASSERT_GT(grownAt, 0);
  ASSERT_TRUE(spawned);
  const int headQuadrant = quadrantByHand(atSpawn.snake[0].x, atSpawn.snake[0].y);
  // The fixed numbers below hold only for a head in quadrant 1 and food in 4, a pair that gives
  // region 2, so the test stops here if the snake is elsewhere.
  ASSERT_EQ(headQuadrant, 1);
  EXPECT_EQ(atSpawn.stats.quadrant, 1);
  EXPECT_EQ(atSpawn.food.quadrant, 4);
  EXPECT_EQ(atSpawn.spawnRegion, 2);

  // The rival stepped in its spawn frame (its clock was 0): cells 1 to 4 are
  // the cells it was spawned on, head first.
  ASSERT_NE(atSpawn.nextRivalMove, 0);
  const Point spawnHead = atSpawn.rivalBody[1];
  EXPECT_GE(spawnHead.x, 400);
  EXPECT_LE(spawnHead.x, 640);
  EXPECT_GE(spawnHead.y, 90);
  EXPECT_LE(spawnHead.y, 270);
  for (int i = 1; i < rivalLength; ++i) {
    const Point c = atSpawn.rivalBody[i];
    EXPECT_TRUE(c.x >= 60 && c.x <= 640 && c.y >= 90 && c.y <= 470) << "cell " << i;
    for (int m = 0; m < atSpawn.stats.length; ++m) {
      EXPECT_FALSE(c.x == atSpawn.snake[m].x && c.y == atSpawn.snake[m].y) << "cell " << i;
    }
  }
  // The first rival comes with the heading drawn at start-up.
  EXPECT_EQ(headingOfStep(atSpawn.rivalBody[1], atSpawn.rivalBody[0]), startHeading);
  // Cells 2 and 1 show the heading the body was laid with, the pair above the step taken since;
  // the first step must not turn.
  EXPECT_EQ(headingOfStep(atSpawn.rivalBody[2], atSpawn.rivalBody[1]), startHeading);
}

TEST(RivalInPlay, StepsEvery12CountsTowardsTheFoodAndPaysForItsColumn) {
  GameState state{};
  Script script = startedGame(defaultScriptSeed, 6.0);
  struct Step {
    int64_t count;
    Point head;
  };
  std::vector<Step> steps;
  // Equals the head set in onStart, so the starting cell is not recorded as a step.
  Point last{500, 350};
  bool penaltySeen = false;
  Point foodAfterPenalty{};
  int playsAtPenalty = -1;
  script.onStart = [](GameState &s, const PassView &) {
    holdPlayer(s);
    putFood(s, 12, 3); // (300, 150): up and to the left of the rival
    putRival(s, headingLeft, {{500, 350}, {520, 350}, {540, 350}, {560, 350}, {580, 350}});
  };
  script.onPass = [&](GameState &s, const PassView &) {
    const Point head = s.rivalBody[0];
    // Twenty steps are the whole way to the food: 1 left, 10 up from y 330 to 150, and 9 left from
    // x 460 to 300. Steps after that depend on where the food goes next and are left out.
    if (steps.size() < 20 && (head.x != last.x || head.y != last.y)) {
      steps.push_back({s.timerCount, head});
      last = head;
    }
    if (!penaltySeen && s.stats.score != 0) {
      penaltySeen = true;
      foodAfterPenalty = {s.food.x, s.food.y};
      // Includes the step recorded above in the same pass, so this check has to follow the
      // recording.
      playsAtPenalty = static_cast<int>(steps.size());
      EXPECT_EQ(s.stats.score, -50);
    }
  };
  const RunRecord run = runScripted(script, state);

  // One step left in the heading it had, then up while up and left tie, then
  // left along the food's row.
  std::vector<Point> expected{{480, 350}};
  for (int y = 330; y >= 150; y -= 20) {
    expected.push_back({480, y});
  }
  for (int x = 460; x >= 300; x -= 20) {
    expected.push_back({x, 150});
  }
  ASSERT_EQ(steps.size(), expected.size());
  for (size_t n = 0; n < expected.size(); ++n) {
    EXPECT_EQ(steps[n].head.x, expected[n].x) << "step " << n;
    EXPECT_EQ(steps[n].head.y, expected[n].y) << "step " << n;
    if (n > 0) {
      EXPECT_EQ(steps[n].count - steps[n - 1].count, 12) << "step " << n;
    }
  }
  // The penalty came as soon as the head entered the food's column.
  EXPECT_EQ(playsAtPenalty, 20);
  EXPECT_FALSE(foodAfterPenalty.x == 300 && foodAfterPenalty.y == 150);
  EXPECT_GE(run.timesPlayed("fault"), 1);
  // Further penalties may fall in the remaining time, so the total is tied to the number of sounds
  // played and not to a fixed score.
  EXPECT_EQ(state.stats.score, -50 * run.timesPlayed("fault"));
  EXPECT_GE(run.timesPlayed("rivalRattle"), 20);
}

TEST(RivalInPlay, TouchingTheSnakeCutsThreePartsAndSendsTheRivalBackToWaiting) {
  GameState state{};
  Script script = startedGame(defaultScriptSeed, 2.5);
  std::vector<Point> heads;
  int cutAtFlips = -1;
  script.onStart = [&](GameState &s, const PassView &) {
    holdPlayer(s);
    // The rival comes along y 290, where part 2 stands (250 + 2 * 20), so it hits neither head nor
    // tail. The cut leaves 6 parts, not a multiple of 4, so no new rival spawns and the waiting
    // state lasts to the end of the run.
    for (int i = 0; i < 9; ++i) {
      s.snake[i] = {200, 250 + 20 * i, headingDown};
    }
    s.stats.length = 9; // neither a spawn length nor a dismissal length
    putFood(s, 2, 10);  // (100, 290), beyond the snake in the rival's row
    putRival(s, headingLeft, {{240, 290}, {260, 290}, {280, 290}, {300, 290}, {320, 290}});
    heads.push_back(s.rivalBody[0]);
  };
  script.onPass = [&](GameState &s, const PassView &view) {
    // Cells are recorded only while the rival is in play, so the third entry shows that a pass saw
    // it on the snake before the cut took effect.
    if (s.rival.active &&
        (heads.back().x != s.rivalBody[0].x || heads.back().y != s.rivalBody[0].y)) {
      heads.push_back(s.rivalBody[0]);
    }
    if (!s.rival.active && cutAtFlips < 0) {
      cutAtFlips = view.flips;
    }
  };
  const RunRecord run = runScripted(script, state);

  // The snake's cells do not stand in the rival's way: it heads straight in.
  ASSERT_EQ(heads.size(), 3u);
  EXPECT_EQ(heads[1].x, 220);
  EXPECT_EQ(heads[2].x, 200);
  EXPECT_EQ(heads[2].y, 290);

  EXPECT_EQ(state.stats.length, 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(state.snake[i].x, 200) << "part " << i;
    EXPECT_EQ(state.snake[i].y, 250 + 20 * i) << "part " << i;
  }
  for (int i = 6; i < 9; ++i) {
    EXPECT_EQ(state.snake[i].x, 0) << "part " << i;
    EXPECT_EQ(state.snake[i].y, 0) << "part " << i;
  }
  EXPECT_FALSE(state.rival.active);
  EXPECT_TRUE(state.rival.awaitingSpawn);
  EXPECT_TRUE(rivalSpawnEnabled);
  EXPECT_EQ(state.rivalBody[0].x, 200) << "the waiting rival keeps its cells";
  EXPECT_EQ(run.timesPlayed("strike"), 1);
  EXPECT_EQ(state.stats.lives, 5);

  // Not drawn from the frame of the cut on.
  ASSERT_GT(cutAtFlips, 0);
  // Without frames after the cut, the loop below would pass with nothing to look at.
  ASSERT_GT(run.flips, cutAtFlips + 2);
  for (const LibraryCall &call : run.calls) {
    if (call.frame >= cutAtFlips - 1) {
      EXPECT_FALSE(isRivalFill(call)) << "drawn in frame " << call.frame;
    }
  }
}

// Runs as a state machine over the passes: the first rival must turn, is dismissed by a change of
// length, and a second one is brought in by the next spawn length. Starting headings are read from
// the body cells, so they show how the rival was really laid.
TEST(RivalInPlay, NewRivalKeepsTheLastHeadingOfTheOneBefore) {
  GameState state{};
  Script script = startedGame(defaultScriptSeed, 8.0);
  enum Phase { SetUp, FirstInPlay, Dismissing, Waiting, SecondInPlay, Done };
  Phase phase = SetUp;
  int firstHeading = -1;
  int lastHeading = -1;
  int secondHeading = -1;
  int firstSteps = 0;
  int32_t lastClock = 0;
  script.onStart = [&](GameState &s, const PassView &) {
    holdPlayer(s);
    s.snake[3] = {60, 110, 0};
    s.stats.length = 4;
    putFood(s, 22, 16);
    phase = FirstInPlay;
  };
  script.onPass = [&](GameState &s, const PassView &) {
    switch (phase) {
    case SetUp:
      break;
    case FirstInPlay:
      if (!s.rival.active) {
        break;
      }
      if (firstHeading < 0) {
        firstHeading = headingOfStep(s.rivalBody[1], s.rivalBody[0]);
      }
      if (s.nextRivalMove != lastClock) {
        lastClock = s.nextRivalMove;
        ++firstSteps;
      }
      // Waits for a turn, so that the first and last headings differ; otherwise the result could
      // not tell which of them the second rival took over.
      if (firstSteps >= 3 && s.rival.heading != firstHeading) {
        s.snake[4] = {60, 130, 0};
        s.stats.length = 5; // dismissed at this frame's hit check
        phase = Dismissing;
      }
      break;
    case Dismissing:
      if (!s.rival.active) {
        lastHeading = s.rival.heading;
        phase = Waiting;
      }
      break;
    case Waiting:
      // Length 5 allows no spawn in between; 8 is the next multiple of 4 and brings the second
      // rival.
      s.snake[5] = {60, 150, 0};
      s.snake[6] = {60, 170, 0};
      s.snake[7] = {60, 190, 0};
      s.stats.length = 8;
      phase = SecondInPlay;
      break;
    case SecondInPlay:
      if (s.rival.active) {
        secondHeading = headingOfStep(s.rivalBody[1], s.rivalBody[0]);
        EXPECT_EQ(headingOfStep(s.rivalBody[2], s.rivalBody[1]), secondHeading);
        phase = Done;
      }
      break;
    case Done:
      break;
    }
  };
  runScripted(script, state);

  ASSERT_EQ(phase, Done);
  ASSERT_NE(lastHeading, firstHeading);
  EXPECT_EQ(secondHeading, lastHeading);
}

TEST(RivalInPlay, LeavingOverTheTopItKeepsMovingUpAndIsStillDrawn) {
  GameState state{};
  Script script = startedGame(defaultScriptSeed, 3.0);
  std::vector<Point> heads;
  script.onStart = [&](GameState &s, const PassView &) {
    holdPlayer(s);
    putFood(s, 7, 16); // (200, 410)
    putRival(s, headingUp, {{400, 90}, {400, 110}, {400, 130}, {400, 150}, {400, 170}});
    heads.push_back(s.rivalBody[0]);
  };
  script.onPass = [&](GameState &s, const PassView &) {
    if (heads.back().y != s.rivalBody[0].y) {
      heads.push_back(s.rivalBody[0]);
    }
    EXPECT_TRUE(s.rival.active);
  };
  const RunRecord run = runScripted(script, state);

  ASSERT_GE(heads.size(), 8u);
  for (size_t n = 0; n < heads.size(); ++n) {
    EXPECT_EQ(heads[n].x, 400) << "step " << n;
    // The top row is y 90, so the first step already leaves the field, at 70, and the eighth entry
    // lies at -50.
    EXPECT_EQ(heads[n].y, 90 - 20 * static_cast<int>(n)) << "step " << n;
  }
  EXPECT_EQ(state.rival.heading, headingUp);
  bool drawnAbove = false;
  for (const LibraryCall &call : run.calls) {
    // Argument 1 of the circle call is its centre's y, so this looks for a rival cell drawn well
    // above the top row.
    drawnAbove = drawnAbove || (isRivalFill(call) && call.args[1] < 30);
  }
  EXPECT_TRUE(drawnAbove);
}

} // namespace
