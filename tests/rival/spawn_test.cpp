/*
 * Checks how a rival is brought into play, first step by step and then as a whole attempt. An
 * attempt picks a region from the quadrants of the player and the food, draws a head cell in it,
 * lays the body behind the head and accepts the placement only if it is clear of barriers and
 * snake and inside the field. The tests share one random generator with the code under test, so
 * they seed it right before a call and replay the same draws by hand. Whole attempts run on a
 * scene object that holds their state, except for the program-wide flag that enables spawning.
 */
#include "rival/spawn.h"

#include "program_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The step of a heading code, as (dx, dy).
Point stepOf(int heading) {
  // The heading code is used directly as the index, so it must be 0 to 3. Code 0 is a step up, as
  // y grows downward.
  const Point steps[] = {{0, -20}, {0, 20}, {-20, 0}, {20, 0}};
  return steps[heading];
}

// Everything a spawn attempt works on, in a waiting state with no barriers.
struct SpawnScene {
  const ProgramStateGuard programState;
  PlayerStats stats{5, 0, 0, 1, 0, 0};
  Food food{1, 0, 0, 0, 0, 0};
  SnakePart snake[snakeCapacity] = {};
  Barrier barriers[barrierCapacity] = {};
  Rival rival{false, headingUp, rivalLength, true};
  Point rivalBody[rivalCapacity] = {};
  int32_t spawnRegion = -1;

  // This flag lives outside the scene, so each new scene has to set it again: a successful attempt
  // in an earlier one clears it.
  SpawnScene() { rivalSpawnEnabled = true; }

  // The first cell added is the head. The length grows with each call, so a scene needs a multiple
  // of four cells before its attempt can spawn anything.
  void addSnakeCell(int x, int y) { snake[stats.length++] = {x, y, headingDown}; }
  void putFood(int col, int row) { food = {1, row, col, cellX(col), cellY(row), 0}; }
  void attempt() { trySpawnRival(stats, food, snake, barriers, rival, rivalBody, spawnRegion); }
  // All three flags must agree. This and inPlay() are not opposites: with a half-changed state
  // both are false, so a flag that was forgotten fails either check.
  bool waiting() const { return !rival.active && rival.awaitingSpawn && rivalSpawnEnabled; }
  bool inPlay() const { return rival.active && !rival.awaitingSpawn && !rivalSpawnEnabled; }
};

// Whether the attempt drew no random number: the next draw is the first one.
bool drewNothing(unsigned seed, const std::function<void()> &attempt) {
  std::srand(seed);
  attempt();
  const int next = std::rand();
  std::srand(seed);
  return next == std::rand();
}

TEST(RivalSpawnRegion, EveryPairGivesItsQuadrantAwayFromThePlayerAndTheFood) {
  // Rows are the player's quadrant and columns the food's: player 2 with food 3 reads row 1,
  // column 2 and gives region 4. With both in one quadrant three regions are free, and the table
  // fixes which one is taken.
  const int expected[4][4] = {{2, 3, 4, 2}, {4, 3, 4, 1}, {2, 1, 2, 1}, {2, 3, 2, 3}};
  for (int p = 1; p <= 4; ++p) {
    for (int f = 1; f <= 4; ++f) {
      PlayerStats stats{};
      stats.quadrant = p;
      Food food{};
      food.quadrant = f;
      int32_t region = -1;
      chooseSpawnRegion(stats, food, region);
      EXPECT_EQ(region, expected[p - 1][f - 1]) << "player " << p << ", food " << f;
      EXPECT_NE(region, p) << "player " << p << ", food " << f;
      EXPECT_NE(region, f) << "player " << p << ", food " << f;
    }
  }
}

TEST(RivalSpawnRegion, CodesOutsideOneToFourWriteNothing) {
  const int pairs[][2] = {{0, 1}, {1, 0}, {5, 2}, {3, 5}, {-1, -1}, {0, 0}};
  for (const auto &pair : pairs) {
    PlayerStats stats{};
    stats.quadrant = pair[0];
    Food food{};
    food.quadrant = pair[1];
    // 77 is no region code, so any write would show.
    int32_t region = 77;
    chooseSpawnRegion(stats, food, region);
    EXPECT_EQ(region, 77) << pair[0] << ", " << pair[1];
  }
}

// The head and the food are put in the same quadrant, so the quadrant the
// attempt wrote for each can be read off both fields.
TEST(RivalSpawnAttempt, QuadrantsSplitAtX350AndY270) {
  struct Case {
    int x, y, quadrant;
  };
  const Case cases[] = {{340, 90, 1},  {350, 90, 1},  {360, 90, 2},  {100, 270, 1},
                        {100, 290, 3}, {360, 270, 2}, {350, 290, 3}, {360, 290, 4}};
  for (const Case &c : cases) {
    SpawnScene scene;
    // Four parts on one cell give a length at which an attempt goes ahead, while the head is the
    // only position that matters.
    for (int i = 0; i < 4; ++i) {
      scene.addSnakeCell(c.x, c.y);
    }
    // Set directly and not through putFood(), because x 350 lies between two columns (340 and 360)
    // and no column number gives it.
    scene.food.x = c.x;
    scene.food.y = c.y;
    scene.attempt();
    EXPECT_EQ(scene.stats.quadrant, c.quadrant) << c.x << ", " << c.y;
    EXPECT_EQ(scene.food.quadrant, c.quadrant) << c.x << ", " << c.y;
  }
}

TEST(RivalHeadPlacement, ColumnDrawThenRowDrawPutTheHeadInTheRegion) {
  struct Region {
    int code, baseX, baseY;
  };
  const Region regions[] = {{1, 60, 90}, {2, 400, 90}, {3, 60, 290}, {4, 400, 290}};
  for (const Region &r : regions) {
    for (unsigned seed : {1u, 42u, 9001u, 123456u}) {
      std::srand(seed);
      // The column is drawn before the row, and each test value depends on that order. With a = 3
      // and b = 2, region 4 puts the head at (400 + 60, 290 + 40) = (460, 330).
      const int a = std::rand() % 15;
      const int b = std::rand() % 10;
      std::srand(seed);
      Point head{-1, -1};
      placeRivalHead(r.code, head);
      EXPECT_EQ(head.x, r.baseX + 20 * a) << "region " << r.code << ", seed " << seed;
      EXPECT_EQ(head.y, r.baseY + 20 * b) << "region " << r.code << ", seed " << seed;
    }
  }
}

// The right-hand regions start at column 17 (x 400) and span 15 columns, so they run up to column
// 31, two past the last one in the field. Such heads are drawn all the same and have to be
// rejected by the later field check.
TEST(RivalHeadPlacement, RightRegionsReachColumns30And31ButNever15Or16) {
  std::srand(7);
  std::vector<bool> seenX(700, false);
  for (int i = 0; i < 3000; ++i) {
    Point head{};
    placeRivalHead(i % 2 == 0 ? 2 : 4, head);
    // These must be ASSERTs: they stop the test before a stray x is used as an index into the 700
    // flags.
    ASSERT_GE(head.x, 400);
    ASSERT_LE(head.x, 680);
    seenX[head.x] = true;
  }
  EXPECT_TRUE(seenX[660]);
  EXPECT_TRUE(seenX[680]);
  EXPECT_FALSE(seenX[360]);
  EXPECT_FALSE(seenX[380]);
}

// Both draws are made whatever the region; an unknown region moves nothing.
TEST(RivalHeadPlacement, UnknownRegionStillDrawsTwiceAndLeavesTheHead) {
  for (int region : {0, 5, -2}) {
    std::srand(99);
    std::rand();
    std::rand();
    const int third = std::rand();
    std::srand(99);
    Point head{123, 456};
    placeRivalHead(region, head);
    EXPECT_EQ(head.x, 123);
    EXPECT_EQ(head.y, 456);
    EXPECT_EQ(std::rand(), third) << "region " << region;
  }
}

// Cell i lies i steps behind the head, against the heading. A rival heading right with its head at
// (300, 250) has its tail at (220, 250).
TEST(RivalBodyLayout, TrailsBehindTheHeadInAStraightLine) {
  struct Case {
    int heading, dx, dy;
  };
  const Case cases[] = {
      {headingUp, 0, 20}, {headingDown, 0, -20}, {headingLeft, 20, 0}, {headingRight, -20, 0}};
  for (const Case &c : cases) {
    Rival rival{false, c.heading, rivalLength, true};
    Point body[rivalCapacity] = {};
    body[0] = {300, 250};
    body[5] = {7, 7};
    layRivalBody(body, rival);
    for (int i = 1; i < rivalLength; ++i) {
      EXPECT_EQ(body[i].x, 300 + c.dx * i) << "heading " << c.heading << ", cell " << i;
      EXPECT_EQ(body[i].y, 250 + c.dy * i) << "heading " << c.heading << ", cell " << i;
    }
    EXPECT_EQ(body[5].x, 7) << "only the rival's five cells are laid";
  }
}

TEST(RivalBodyLayout, UnknownHeadingLeavesTheBody) {
  Rival rival{false, 4, rivalLength, true};
  Point body[rivalCapacity] = {{300, 250}, {1, 2}, {3, 4}, {5, 6}, {7, 8}};
  layRivalBody(body, rival);
  EXPECT_EQ(body[1].x, 1);
  EXPECT_EQ(body[4].y, 8);
}

// Builds the rival from a head and heading, as a placement does.
struct Placement {
  Rival rival{false, headingUp, rivalLength, true};
  Point body[rivalCapacity] = {};
  Placement(int x, int y, int heading) {
    // Heading and head must both be set before the body is laid, since the other four cells are
    // worked out from them.
    rival.heading = heading;
    body[0] = {x, y};
    layRivalBody(body, rival);
  }
};

TEST(RivalPlacementTests, BarrierCellsRejectAndNeighboursDoNot) {
  Barrier barriers[barrierCapacity] = {};
  // A barrier covers two by two cells from its top-left one, here x 300 and 320 by y 250 and 270.
  // The number in force for the whole array is kept in the first entry's count; the count of the
  // other entries plays no part.
  barriers[0] = {300, 250, 2};
  barriers[1] = {500, 150, 0};
  struct Case {
    int x, y, heading;
    bool clear;
    const char *what;
  };
  const Case cases[] = {
      {300, 250, headingRight, false, "head on the barrier's top-left cell"},
      {400, 250, headingRight, false, "tail on its top-right cell (320, 250)"},
      {220, 270, headingLeft, false, "tail on its bottom-left cell (300, 270)"},
      {320, 350, headingDown, false, "tail on its bottom-right cell (320, 270)"},
      {340, 230, headingUp, true, "column beside the barrier"},
      {300, 230, headingDown, true, "ends just above the barrier"},
      {380, 290, headingRight, true, "row just below the barrier"},
      {520, 170, headingUp, false, "the second barrier's bottom-right cell"},
  };
  for (const Case &c : cases) {
    Placement p(c.x, c.y, c.heading);
    EXPECT_EQ(rivalClearOfBarriers(p.rival, p.body, barriers), c.clear) << c.what;
  }
  barriers[0].count = 1;
  Placement second(520, 170, headingUp);
  EXPECT_TRUE(rivalClearOfBarriers(second.rival, second.body, barriers))
      << "barriers beyond the count are not in force";
  barriers[0].count = 0;
  Placement onFirst(300, 250, headingRight);
  EXPECT_TRUE(rivalClearOfBarriers(onFirst.rival, onFirst.body, barriers));
}

TEST(RivalPlacementTests, OnlyTheSnakesLivePartsReject) {
  PlayerStats stats{};
  stats.length = 3;
  SnakePart snake[snakeCapacity] = {};
  snake[0] = {100, 90, headingDown};
  snake[1] = {80, 90, 0};
  snake[2] = {60, 90, 0};
  // Lies past the length of 3, so a check that ran over the whole array would wrongly reject the
  // last case.
  snake[3] = {500, 250, 0}; // not a live part
  struct Case {
    int x, y, heading;
    bool clear;
    const char *what;
  };
  const Case cases[] = {
      {100, 170, headingDown, false, "tail on the snake's head"},
      {60, 90, headingLeft, false, "head on the snake's tail"},
      {160, 90, headingRight, false, "body across the head and part 1"},
      {120, 170, headingDown, true, "column beside the head"},
      {100, 190, headingDown, true, "ends right below the head"},
      {500, 250, headingUp, true, "on a cell past the snake's length"},
  };
  for (const Case &c : cases) {
    Placement p(c.x, c.y, c.heading);
    EXPECT_EQ(rivalClearOfSnake(stats, p.rival, p.body, snake), c.clear) << c.what;
  }
}

// Cells are inside from x 60 to 640 and y 90 to 470. The head alone does not decide: heading right
// at x 120 the tail is at 40 and the placement fails, at x 140 the tail is at 60 and it passes.
TEST(RivalPlacementTests, EveryCellMustLieInsideTheField) {
  struct Case {
    int x, y, heading;
    bool inside;
    const char *what;
  };
  const Case cases[] = {
      {640, 250, headingUp, true, "column 29"},
      {660, 250, headingUp, false, "column 30 of region 2 or 4"},
      {680, 450, headingUp, false, "column 31"},
      {660, 250, headingRight, false, "head out, body in"},
      {60, 90, headingRight, false, "column 0, body to the left: x 40 .. -20"},
      {80, 90, headingRight, false, "column 1"},
      {100, 90, headingRight, false, "column 2"},
      {120, 90, headingRight, false, "column 3: tail at x 60 - 20"},
      {140, 90, headingRight, true, "column 4: tail at x 60"},
      {60, 90, headingLeft, true, "column 0 heading left: body to the right"},
      {300, 90, headingDown, false, "row 0 heading down: body above"},
      {300, 150, headingDown, false, "row 3"},
      {300, 170, headingDown, true, "row 4: tail at y 90"},
      {300, 470, headingUp, false, "row 19 heading up: body below"},
      {300, 390, headingUp, true, "row 15 heading up: tail at y 470"},
  };
  for (const Case &c : cases) {
    Placement p(c.x, c.y, c.heading);
    EXPECT_EQ(rivalInsideArena(p.rival, p.body), c.inside) << c.what;
  }
}

TEST(RivalSpawnAttempt, OnlyLengthsThatAreMultiplesOfFourBringTheRival) {
  struct Case {
    int length;
    bool spawns;
  };
  // The rule is a remainder of zero, so 0 and -4 count as multiples too, while -3 leaves -3 and is
  // refused.
  const Case cases[] = {{3, false}, {4, true},  {5, false},  {6, false}, {8, true},
                        {0, true},  {-4, true}, {-3, false}, {20, true}, {21, false}};
  for (const Case &c : cases) {
    SpawnScene scene;
    scene.snake[0] = {100, 90, headingDown};
    // Sets the length without adding parts. The parts past the head stay at (0, 0), outside the
    // field, and so block no placement.
    scene.stats.length = c.length;
    scene.putFood(2, 15);
    scene.rivalBody[0] = {11, 22};
    const bool none = drewNothing(5, [&] { scene.attempt(); });
    EXPECT_EQ(scene.inPlay(), c.spawns) << "length " << c.length;
    if (!c.spawns) {
      EXPECT_TRUE(scene.waiting()) << "length " << c.length;
      // A refused length must also leave the random sequence untouched, or later draws in the game
      // would shift.
      EXPECT_TRUE(none) << "length " << c.length;
      EXPECT_EQ(scene.rivalBody[0].x, 11) << "length " << c.length;
    }
  }
}

TEST(RivalSpawnAttempt, RivalInPlayIsLeftAlone) {
  // Four parts would allow a spawn, so only the rival already being in play can stop this attempt.
  SpawnScene scene;
  scene.addSnakeCell(100, 90);
  scene.addSnakeCell(100, 110);
  scene.addSnakeCell(100, 130);
  scene.addSnakeCell(100, 150);
  scene.putFood(20, 15);
  scene.rival = {true, headingLeft, rivalLength, false};
  rivalSpawnEnabled = false;
  scene.rivalBody[0] = {11, 22};
  EXPECT_TRUE(drewNothing(3, [&] { scene.attempt(); }));
  EXPECT_TRUE(scene.inPlay());
  EXPECT_EQ(scene.rivalBody[0].x, 11);
}

// The attempt's placements replayed by hand: draws a then b for each, until
// the first one whose five cells are inside, off the snake and off barriers.
TEST(RivalSpawnAttempt, RetriesFreshDrawsUntilAPlacementPassesKeepingTheHeading) {
  for (int heading = 0; heading < 4; ++heading) {
    for (unsigned seed = 1; seed <= 25; ++seed) {
      SpawnScene scene;
      // Head and food top-left: the rival goes top-right.
      scene.addSnakeCell(100, 90);
      scene.addSnakeCell(100, 110);
      scene.addSnakeCell(100, 130);
      scene.addSnakeCell(100, 150);
      // These four parts and the barrier stand in the rival's region so that some draws fail and
      // the retry is exercised; they also bring the length to 8, a spawn length.
      scene.addSnakeCell(500, 90);
      scene.addSnakeCell(500, 130);
      scene.addSnakeCell(540, 170);
      scene.addSnakeCell(580, 210);
      scene.putFood(1, 1);
      scene.barriers[0] = {440, 190, 1};
      scene.rival.heading = heading;

      std::srand(seed);
      Point expected{};
      for (;;) {
        // Both draws are made before any check, so a placement costs two numbers even if its first
        // cell already fails.
        const int a = std::rand() % 15;
        const int b = std::rand() % 10;
        bool passes = true;
        for (int i = 0; i < rivalLength && passes; ++i) {
          // The body trails behind the head, hence the minus. Heading right with a = 0, the cells
          // run from x 400 down to 320; the body may reach out of the region as long as it stays
          // in the field.
          const int x = 400 + 20 * a - stepOf(heading).x * i;
          const int y = 90 + 20 * b - stepOf(heading).y * i;
          // The limits lie halfway between cells: 640 passes and 660 fails, 470 passes and 490
          // fails.
          passes = x >= 50 && x <= 650 && y >= 80 && y <= 480;
          for (int m = 0; m < scene.stats.length && passes; ++m) {
            passes = !(scene.snake[m].x == x && scene.snake[m].y == y);
          }
          passes = passes && !((x == 440 || x == 460) && (y == 190 || y == 210));
        }
        if (passes) {
          expected = {400 + 20 * a, 90 + 20 * b};
          break;
        }
      }
      // Taken right after the passing placement, this marks how far the sequence has advanced; the
      // real attempt must stop at the same point.
      const int nextDraw = std::rand();

      std::srand(seed);
      scene.attempt();
      ASSERT_TRUE(scene.inPlay()) << "heading " << heading << ", seed " << seed;
      EXPECT_EQ(scene.spawnRegion, 2);
      EXPECT_EQ(scene.rival.heading, heading) << "the spawn keeps the heading";
      EXPECT_EQ(scene.rival.length, 5);
      EXPECT_EQ(scene.rivalBody[0].x, expected.x) << "heading " << heading << ", seed " << seed;
      EXPECT_EQ(scene.rivalBody[0].y, expected.y) << "heading " << heading << ", seed " << seed;
      EXPECT_EQ(scene.rivalBody[4].x, expected.x - 4 * stepOf(heading).x);
      EXPECT_EQ(scene.rivalBody[4].y, expected.y - 4 * stepOf(heading).y);
      EXPECT_EQ(std::rand(), nextDraw) << "two draws per placement, none after the pass";
    }
  }
}

// A snake standing in rows 4 and 9 of every column of the top-right quarter
// that a rival heading up could use: each of its head positions there puts a
// cell on the snake or outside the field.
void blockTopRightForHeadingUp(SpawnScene &scene) {
  scene.addSnakeCell(100, 90);
  scene.addSnakeCell(100, 110);
  for (int col = 17; col <= 29; ++col) {
    scene.addSnakeCell(cellX(col), cellY(4));
    scene.addSnakeCell(cellX(col), cellY(9));
  }
  scene.putFood(3, 3);
  scene.rival.heading = headingUp;
}

TEST(RivalSpawnAttempt, HopelessAttemptReturnsAtOnceAndTheNextFrameSpawnsOnceThereIsRoom) {
  SpawnScene scene;
  blockTopRightForHeadingUp(scene);
  // At any other length the attempt would be refused for the length, and the test would say
  // nothing about missing room.
  ASSERT_EQ(scene.stats.length % 4, 0);
  scene.rivalBody[0] = {11, 22};

  EXPECT_TRUE(drewNothing(17, [&] { scene.attempt(); }));
  EXPECT_TRUE(scene.waiting());
  EXPECT_EQ(scene.spawnRegion, 2);
  EXPECT_EQ(scene.rivalBody[0].x, 11) << "no placement was tried";

  // The part in row 9 of column 20 moves away: heads in rows 5 to 9 of that
  // column become possible, and nothing else.
  for (int m = 0; m < scene.stats.length; ++m) {
    if (scene.snake[m].x == cellX(20) && scene.snake[m].y == cellY(9)) {
      // The part is moved and not removed, so the length stays at 28 and a spawn is still due. Its
      // new cell (120, 450) is out of the rival's reach.
      scene.snake[m] = {cellX(3), cellY(18), 0};
    }
  }
  std::srand(17);
  scene.attempt();
  ASSERT_TRUE(scene.inPlay());
  EXPECT_EQ(scene.rivalBody[0].x, cellX(20));
  EXPECT_GE(scene.rivalBody[0].y, cellY(5));
  EXPECT_LE(scene.rivalBody[0].y, cellY(9));
}

// The same with barriers doing most of the blocking: two rows of six blocks
// cover columns 17 to 28, the snake holds column 29.
TEST(RivalSpawnAttempt, HopelessAttemptWithBarriersAndSnakeLeavesTheRivalWaiting) {
  SpawnScene scene;
  scene.addSnakeCell(100, 90);
  scene.addSnakeCell(100, 110);
  scene.addSnakeCell(640, 170);
  scene.addSnakeCell(640, 270);
  scene.putFood(2, 2);
  scene.rival.heading = headingUp;
  for (int k = 0; k < 6; ++k) {
    // The upper blocks fill rows 3 and 4, the lower ones rows 8 and 9, so five cells in a column
    // cannot avoid both. The lower row is stored second, which makes the block at x 600 the last
    // entry, the one dropped further down.
    scene.barriers[k] = {400 + 40 * k, 150, 0};
    scene.barriers[6 + k] = {400 + 40 * k, 250, 0};
  }
  // Has to follow the loop, which overwrites the first entry together with its count.
  scene.barriers[0].count = 12;

  EXPECT_TRUE(drewNothing(4, [&] { scene.attempt(); }));
  EXPECT_TRUE(scene.waiting());

  // The last block (columns 27 and 28, rows 8 and 9) goes out of force.
  scene.barriers[0].count = 11;
  std::srand(4);
  scene.attempt();
  ASSERT_TRUE(scene.inPlay());
  EXPECT_TRUE(scene.rivalBody[0].x == cellX(27) || scene.rivalBody[0].x == cellX(28));
  // The upper block over these columns is still in force and rules out rows 0 to 4.
  EXPECT_GE(scene.rivalBody[0].y, cellY(5));
}

} // namespace
