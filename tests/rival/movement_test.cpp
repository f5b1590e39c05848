/*
 * Checks how the rival picks its way, moves, sounds and is drawn, and what it costs the player
 * when its head shares the food's column. A choice runs through four stages, each also tested
 * alone: findRivalMoves marks the blocked neighbours of the head, measureRivalMoves turns them
 * into distances, pickRivalMove raises one flag and turnRival makes that flag the heading.
 * moveRival joins them, moving the body by the old heading before it chooses the next, so the
 * tests work out distances from the head's new cell. Sounds and drawing are checked through the
 * recorded library calls.
 */
#include "rival/movement.h"

#include "scripted_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Turns the recorded float colour back into bytes, so it can be compared exactly with components
// from 0 to 255.
bool hasColour(const LibraryCall &call, unsigned char r, unsigned char g, unsigned char b) {
  unsigned char cr = 0, cg = 0, cb = 0;
  al_unmap_rgb(call.color, &cr, &cg, &cb);
  return cr == r && cg == g && cb == b;
}

// A rival in play with its five cells given head first.
struct RivalScene {
  // The constructor replaces this heading with the one the test asks for.
  Rival rival{true, headingUp, rivalLength, false};
  Point body[rivalCapacity] = {};
  // The last field is the candidate's heading code, equal to its index: up 0, down 1, left 2,
  // right 3. That is why tests may index the array by heading.
  RivalMove moves[rivalMoveCount] = {
      {0, 0, 0, false, 0}, {0, 0, 0, false, 1}, {0, 0, 0, false, 2}, {0, 0, 0, false, 3}};
  // The flags come in the order left, right, up, down, but the distances in the order up, down,
  // left, right. The distances start at 1001, the value of a blocked way.
  MoveChoice choice{false, false, false, false, 1001, 1001, 1001, 1001};
  // All zero means that no barrier is in force, since the third field of the first entry is the
  // count for the whole array.
  Barrier barriers[barrierCapacity] = {};
  Food food{1, 0, 0, 0, 0, 0};
  int32_t nextRivalMove = 0;

  // The cells must fit in rivalCapacity, as nothing checks it here; places not given stay at (0,
  // 0).
  RivalScene(int heading, std::initializer_list<Point> cells) {
    rival.heading = heading;
    int i = 0;
    for (const Point &p : cells) {
      body[i++] = p;
    }
  }
  // Takes the pixel centre of a cell and derives row and column from it: (300, 150) gives row (150
  // - 90) / 20 = 3 and column (300 - 60) / 20 = 12.
  void putFood(int x, int y) { food = {1, (y - 90) / 20, (x - 60) / 20, x, y, 0}; }
  // Tests that don't look at the time of the next move leave the timer count at 0.
  void step(int64_t timerCount = 0) {
    moveRival(rival, body, moves, choice, food, barriers, nextRivalMove, timerCount);
  }
};

// Blocked flags of the candidates up, down, left, right around the head.
TEST(RivalCandidates, BlockedOnOwnCellsBarriersAndOffTheField) {
  struct Case {
    const char *what;
    std::vector<Point> body;
    // The third field of the first barrier is how many are in force. A barrier covers two by two
    // cells, with its x and y naming the top left one: (260, 230) reaches (280, 250).
    std::vector<Barrier> barriers;
    bool blocked[4];
  };
  // In the first case the head is at y 450: up is the neck at 430, and down is 470, the last row,
  // so it stays free. One row lower, down would be 490 and blocked. In the barrier case with count
  // 2, the third barrier would cover the upward cell (300, 230), but it is not in force, so up
  // stays free.
  const Case cases[] = {
      {"row 19 is free",
       {{300, 450}, {300, 430}, {300, 410}, {300, 390}, {300, 370}},
       {},
       {true, false, false, false}},
      {"y 490 is off the field",
       {{300, 470}, {300, 450}, {300, 430}, {300, 410}, {300, 390}},
       {},
       {true, true, false, false}},
      {"y 70 is off the field",
       {{300, 90}, {300, 110}, {300, 130}, {300, 150}, {300, 170}},
       {},
       {true, true, false, false}},
      {"x 40 is off the field",
       {{60, 250}, {80, 250}, {100, 250}, {120, 250}, {140, 250}},
       {},
       {false, false, true, true}},
      {"x 660 is off the field",
       {{640, 250}, {620, 250}, {600, 250}, {580, 250}, {560, 250}},
       {},
       {false, false, true, true}},
      {"any own cell, not only the neck",
       {{300, 250}, {320, 250}, {320, 230}, {300, 230}, {280, 230}},
       {},
       {true, false, false, true}},
      {"the tail too",
       {{300, 250}, {300, 270}, {300, 290}, {300, 310}, {280, 250}},
       {},
       {false, true, true, false}},
      {"every cell of a barrier",
       {{300, 250}, {320, 250}, {340, 250}, {360, 250}, {380, 250}},
       {{260, 230, 2}, {300, 270, 0}, {300, 210, 0}},
       {false, true, true, true}},
      {"bottom-left, top-left and top-right barrier cells",
       {{300, 250}, {300, 270}, {300, 290}, {300, 310}, {300, 330}},
       {{300, 210, 3}, {320, 250, 0}, {260, 250, 0}},
       {true, true, true, true}},
  };
  for (const Case &c : cases) {
    Rival rival{true, headingUp, rivalLength, false};
    Point body[rivalCapacity] = {};
    for (size_t i = 0; i < c.body.size(); ++i) {
      body[i] = c.body[i];
    }
    Barrier barriers[barrierCapacity] = {};
    for (size_t k = 0; k < c.barriers.size(); ++k) {
      barriers[k] = c.barriers[k];
    }
    RivalMove moves[rivalMoveCount] = {};
    for (RivalMove &m : moves) {
      m.blocked = true; // stale flags must be cleared
    }
    findRivalMoves(moves, body, rival, barriers);
    const int hx = c.body[0].x;
    const int hy = c.body[0].y;
    // A candidate gets its coordinates even when it is blocked, so all four are compared.
    const Point expected[4] = {{hx, hy - 20}, {hx, hy + 20}, {hx - 20, hy}, {hx + 20, hy}};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(moves[k].x, expected[k].x) << c.what << ", candidate " << k;
      EXPECT_EQ(moves[k].y, expected[k].y) << c.what << ", candidate " << k;
      EXPECT_EQ(moves[k].blocked, c.blocked[k]) << c.what << ", candidate " << k;
    }
  }
}

TEST(RivalCandidates, CellsPastTheRivalsLengthAndBarriersPastTheCountDoNotBlock) {
  Rival rival{true, headingUp, rivalLength, false};
  // The sixth cell, (280, 250), is exactly the left candidate but lies past the rival's length of
  // five.
  Point body[rivalCapacity] = {{300, 250}, {300, 270}, {300, 290},
                               {300, 310}, {300, 330}, {280, 250}};
  Barrier barriers[barrierCapacity] = {};
  // The 1 is the count of barriers in force, which leaves out the next entry.
  barriers[0] = {400, 400, 1};
  barriers[1] = {320, 230, 0}; // out of force; would cover the right candidate (320, 250)
  RivalMove moves[rivalMoveCount] = {};
  findRivalMoves(moves, body, rival, barriers);
  EXPECT_FALSE(moves[headingLeft].blocked);
  EXPECT_FALSE(moves[headingRight].blocked);
  EXPECT_FALSE(moves[headingUp].blocked);
}

TEST(RivalDistances, ManhattanToTheFoodOr1001WhenBlocked) {
  RivalMove moves[rivalMoveCount] = {{300, 230, 0, false, 0},
                                     {300, 270, 0, true, 1},
                                     {280, 250, 0, false, 2},
                                     {320, 250, 0, false, 3}};
  Food food{1, 3, 12, 100, 450, 0};
  measureRivalMoves(moves, food);
  // Each sum is the vertical gap plus the horizontal one: from (300, 230) to the food at (100,
  // 450) that is 220 + 200.
  EXPECT_EQ(moves[0].distance, 220 + 200);
  // Two cells of the field are at most 29 * 20 + 19 * 20 = 960 apart, so 1001 is worse than any
  // free way on the field and can't tie with one.
  EXPECT_EQ(moves[1].distance, 1001);
  EXPECT_EQ(moves[2].distance, 200 + 180);
  EXPECT_EQ(moves[3].distance, 200 + 220);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(moves[k].heading, k) << "the heading field stays";
  }
}

TEST(RivalChoice, SmallestDistanceWinsAndTiesGoUpDownLeftRight) {
  struct Case {
    int up, down, left, right;
    int chosen; // heading code of the one flag set
  };
  // With all four at 1001 the tie rule still applies, so a rival with no way out is sent up. A
  // distance of 0, with the food right beside the head, is an ordinary smallest value.
  const Case cases[] = {
      {10, 10, 10, 10, headingUp},          {20, 10, 10, 10, headingDown},
      {20, 20, 10, 10, headingLeft},        {20, 20, 20, 10, headingRight},
      {30, 40, 30, 20, headingRight},       {30, 40, 20, 20, headingLeft},
      {360, 400, 360, 1001, headingUp},     {1001, 5, 5, 1001, headingDown},
      {1001, 1001, 1001, 40, headingRight}, {1001, 1001, 1001, 1001, headingUp},
      {0, 1001, 1001, 1001, headingUp},     {1001, 1001, 0, 0, headingLeft},
  };
  for (const Case &c : cases) {
    MoveChoice choice{false, false, false, false, c.up, c.down, c.left, c.right};
    pickRivalMove(choice);
    const bool flags[4] = {choice.up, choice.down, choice.left, choice.right};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(flags[k], k == c.chosen)
          << c.up << " " << c.down << " " << c.left << " " << c.right << ", flag " << k;
    }
    // With codes 0 to 3, 3 - chosen is never the chosen heading itself, so the check below fails
    // if turnRival does nothing.
    Rival rival{true, 3 - c.chosen, rivalLength, false};
    turnRival(choice, rival);
    EXPECT_EQ(rival.heading, c.chosen);
  }
}

TEST(RivalChoice, TurnTakesTheFirstFlagInOrderUpDownLeftRightAndNoneKeepsTheHeading) {
  struct Case {
    // The same order as the flags in MoveChoice, not the order in which turnRival looks at them.
    bool left, right, up, down;
    int before, after;
  };
  const Case cases[] = {
      {false, false, false, false, headingLeft, headingLeft},
      {true, true, false, true, headingUp, headingDown},
      {true, true, false, false, headingUp, headingLeft},
      {false, true, true, false, headingLeft, headingUp},
  };
  for (const Case &c : cases) {
    // Equal distances give no hint, so the result can come only from the flags.
    MoveChoice choice{c.left, c.right, c.up, c.down, 0, 0, 0, 0};
    Rival rival{true, c.before, rivalLength, false};
    turnRival(choice, rival);
    EXPECT_EQ(rival.heading, c.after);
  }
}

// The step goes the way chosen last time; the choice made after it is for
// the next step.
TEST(RivalStep, FoodUpAndLeftClosesTheVerticalGapFirst) {
  RivalScene scene(headingLeft, {{500, 350}, {520, 350}, {540, 350}, {560, 350}, {580, 350}});
  scene.putFood(300, 150);
  scene.choice.up = true; // stale: the step clears it
  scene.step(240);
  const Point expected[] = {{480, 350}, {500, 350}, {520, 350}, {540, 350}, {560, 350}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(scene.body[i].x, expected[i].x) << "cell " << i;
    EXPECT_EQ(scene.body[i].y, expected[i].y) << "cell " << i;
  }
  // The head has moved to (480, 350). Up, (480, 330), is 180 + 180 = 360 from the food and left,
  // (460, 350), is 160 + 200 = 360, so the tie goes to up. Right is the cell the head has just
  // left, now the neck.
  EXPECT_EQ(scene.choice.upDistance, 360);
  EXPECT_EQ(scene.choice.downDistance, 400);
  EXPECT_EQ(scene.choice.leftDistance, 360);
  EXPECT_EQ(scene.choice.rightDistance, 1001);
  EXPECT_TRUE(scene.choice.up);
  EXPECT_FALSE(scene.choice.left || scene.choice.right || scene.choice.down);
  EXPECT_EQ(scene.rival.heading, headingUp);
  // This is 12 past the timer count of 240 that the step was given.
  EXPECT_EQ(scene.nextRivalMove, 252);

  // Up while up and left tie, left once level with the food.
  std::vector<Point> heads;
  // Ten steps climb from y 350 to 150, then nine go left from x 480 to 300, so the last one ends
  // on the food's cell. At (480, 150) the tie is over: up would be 200 away, left only 160.
  for (int n = 0; n < 19; ++n) {
    scene.step();
    heads.push_back(scene.body[0]);
  }
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(heads[n].x, 480) << "step " << n;
    EXPECT_EQ(heads[n].y, 330 - 20 * n) << "step " << n;
  }
  for (int n = 10; n < 19; ++n) {
    EXPECT_EQ(heads[n].x, 460 - 20 * (n - 10)) << "step " << n;
    EXPECT_EQ(heads[n].y, 150) << "step " << n;
  }
}

TEST(RivalStep, FoodStraightRightTurnsRight) {
  RivalScene scene(headingDown, {{320, 230}, {320, 210}, {320, 190}, {320, 170}, {320, 150}});
  scene.putFood(500, 250);
  scene.step();
  EXPECT_EQ(scene.body[0].x, 320);
  EXPECT_EQ(scene.body[0].y, 250);
  // Measured from the new head (320, 250), level with the food: down adds 20 to the gap of 180,
  // left makes it 200 and right cuts it to 160. Up is the neck.
  EXPECT_EQ(scene.choice.downDistance, 180 + 20);
  EXPECT_EQ(scene.choice.leftDistance, 200);
  EXPECT_EQ(scene.choice.rightDistance, 160);
  EXPECT_TRUE(scene.choice.right);
  EXPECT_EQ(scene.rival.heading, headingRight);
}

TEST(RivalStep, FoodStraightBehindKeepsGoingAwayUntilBlocked) {
  // Moving up with the food straight below: up, left and right tie.
  RivalScene scene(headingUp, {{300, 150}, {300, 170}, {300, 190}, {300, 210}, {300, 230}});
  scene.putFood(300, 450);
  // The head comes to (300, 130). Up, (300, 110), is 340 from the food; left and right are 20 +
  // 320 = 340 as well, and down is the neck, so up wins the tie.
  scene.step();
  EXPECT_EQ(scene.rival.heading, headingUp);
  scene.step();
  EXPECT_EQ(scene.rival.heading, headingUp);
  scene.step(); // head now in row 0: up is off the field, left wins the tie
  EXPECT_EQ(scene.body[0].y, 90);
  EXPECT_EQ(scene.rival.heading, headingLeft);
}

TEST(RivalStep, AllFourBlockedInACornerGoesUp) {
  // After the step the head is at (60, 90) with its neck at (80, 90) and its fourth cell at (60,
  // 110). Those two block right and down, and the field's edges block up and left.
  RivalScene scene(headingLeft, {{80, 90}, {80, 110}, {60, 110}, {60, 130}, {60, 150}});
  scene.putFood(600, 450);
  scene.step();
  EXPECT_EQ(scene.body[0].x, 60);
  EXPECT_EQ(scene.body[0].y, 90);
  EXPECT_EQ(scene.choice.upDistance, 1001);
  EXPECT_EQ(scene.choice.downDistance, 1001);
  EXPECT_EQ(scene.choice.leftDistance, 1001);
  EXPECT_EQ(scene.choice.rightDistance, 1001);
  EXPECT_EQ(scene.rival.heading, headingUp);
  // Above the top row every candidate is blocked: up for good.
  for (int n = 1; n <= 4; ++n) {
    scene.step();
    EXPECT_EQ(scene.body[0].x, 60);
    EXPECT_EQ(scene.body[0].y, 90 - 20 * n);
    EXPECT_EQ(scene.rival.heading, headingUp);
  }
}

TEST(RivalStep, EachStepRattlesAtHalfGain) {
  // The steps run inside a scripted run so that the sounds they play end up in its record.
  const RunRecord run = callInsideRun([] {
    RivalScene scene(headingRight, {{300, 250}, {280, 250}, {260, 250}, {240, 250}, {220, 250}});
    scene.putFood(100, 100);
    scene.step();
    // This has to be set after the first step, since that step chose a new heading at its end.
    scene.rival.heading = 9; // an unknown heading moves nothing but still rattles
    scene.step();
    EXPECT_EQ(scene.body[0].x, 320);
    // The body still shifts when the head stays put: the second cell takes the head's place, so
    // both are at x 320.
    EXPECT_EQ(scene.body[1].x, 320);
  });
  const std::vector<LibraryCall> plays = run.named("al_play_sample");
  int rattles = 0;
  for (const LibraryCall &call : plays) {
    if (call.text == "rivalRattle") {
      ++rattles;
      // The arguments are recorded in the order of al_play_sample: gain, pan, speed, play mode.
      EXPECT_FLOAT_EQ(call.args[0], 0.5f);
      EXPECT_FLOAT_EQ(call.args[1], 0.0f);
      EXPECT_FLOAT_EQ(call.args[2], 1.0f);
      EXPECT_EQ(static_cast<int>(call.args[3]), ALLEGRO_PLAYMODE_ONCE);
    }
  }
  EXPECT_EQ(rattles, 2);
}

// The food is placed anew with two draws, row then column.
TEST(FoodColumnPenalty, HeadInTheFoodsColumnMovesTheFoodAndCosts50) {
  struct Case {
    int score, expectedScore;
  };
  // The score has no floor at zero: 20 becomes -30, and a score already below zero still loses 50.
  for (const Case &c : {Case{120, 70}, Case{20, -30}, Case{-40, -90}}) {
    Rival rival{true, headingUp, rivalLength, false};
    // The head is 280 pixels below the food but has the same x, 300, and the column alone decides.
    Point body[rivalCapacity] = {{300, 430}, {300, 450}, {300, 470}, {300, 490}, {300, 510}};
    Food food{1, 3, 12, 300, 150, 2};
    PlayerStats stats{5, c.score, 7, 1, 0, 1};
    // The expected row and column are drawn first from a known seed; seeding again makes the call
    // under test draw the same two numbers. Two separate statements fix the order, which would be
    // open if both draws were arguments of one call.
    std::srand(31);
    const int row = std::rand() % 20;
    const int col = std::rand() % 30;
    std::srand(31);
    applyFoodColumnPenalty(rival, body, food, stats);
    EXPECT_EQ(stats.score, c.expectedScore);
    EXPECT_EQ(food.row, row);
    EXPECT_EQ(food.col, col);
    EXPECT_EQ(food.x, 60 + 20 * col);
    EXPECT_EQ(food.y, 90 + 20 * row);
    EXPECT_EQ(food.active, 1);
  }
}

TEST(FoodColumnPenalty, NothingWhileWaitingOrInAnotherColumn) {
  struct Case {
    bool active;
    int headX;
  };
  // A rival that is not in play is tried in the food's own column, and one in play a single column
  // to either side of it.
  for (const Case &c : {Case{false, 300}, Case{true, 320}, Case{true, 280}}) {
    Rival rival{c.active, headingUp, rivalLength, !c.active};
    // The second cell is in the food's column in all the cases, so only the head may count.
    Point body[rivalCapacity] = {{c.headX, 150}, {300, 170}};
    Food food{1, 3, 12, 300, 150, 2};
    PlayerStats stats{5, 100, 7, 1, 0, 1};
    std::srand(8);
    // Remembers the first number after the seed. If the call below drew anything, the next draw at
    // the end of the loop would no longer be this one.
    const int first = std::rand();
    std::srand(8);
    applyFoodColumnPenalty(rival, body, food, stats);
    EXPECT_EQ(stats.score, 100);
    EXPECT_EQ(food.x, 300);
    EXPECT_EQ(food.y, 150);
    EXPECT_EQ(std::rand(), first) << "no draw for the food";
  }
}

TEST(FoodColumnPenalty, PlaysTheFaultSoundOncePerPenalty) {
  const RunRecord run = callInsideRun([] {
    Rival rival{true, headingUp, rivalLength, false};
    Point body[rivalCapacity] = {{300, 30}};
    Food food{1, 3, 12, 300, 150, 2};
    PlayerStats stats{5, 0, 7, 1, 0, 1};
    applyFoodColumnPenalty(rival, body, food, stats);
    EXPECT_EQ(stats.score, -50) << "a head above the field counts by its x";
    rival.active = false;
    // The first penalty moved the food. Putting its column back under the head leaves the inactive
    // rival as the only reason for the second call to do nothing.
    food.x = 300;
    applyFoodColumnPenalty(rival, body, food, stats);
  });
  EXPECT_EQ(run.timesPlayed("fault"), 1);
  for (const LibraryCall &call : run.named("al_play_sample")) {
    if (call.text == "fault") {
      EXPECT_FLOAT_EQ(call.args[0], 1.0f);
      EXPECT_FLOAT_EQ(call.args[1], 0.0f);
      EXPECT_FLOAT_EQ(call.args[2], 1.0f);
      EXPECT_EQ(static_cast<int>(call.args[3]), ALLEGRO_PLAYMODE_ONCE);
      EXPECT_EQ(call.args[4], 0.0f) << "no sample id";
    }
  }
}

TEST(RivalDrawing, RedBallsWithBlackOutlinesHeadToTailOnlyWhileInPlay) {
  Rival rival{true, headingLeft, rivalLength, false};
  // The fifth cell lies above the field and is still drawn. The sixth is past the rival's length
  // and must not be, hence ten calls: a fill and an outline for each of five cells.
  Point body[rivalCapacity] = {{300, 250}, {320, 250}, {340, 250},
                               {360, 250}, {380, 30},  {500, 500}};
  startRecordingCalls(false);
  drawRival(rival, body);
  const std::vector<LibraryCall> calls = stopRecordingCalls();
  ASSERT_EQ(calls.size(), 10u);
  // Each ball's outline comes straight after its own fill, so cell i owns calls 2i and 2i + 1.
  // Both have radius 10, and the outline is 2 thick.
  for (int i = 0; i < 5; ++i) {
    const LibraryCall &fill = calls[2 * i];
    const LibraryCall &outline = calls[2 * i + 1];
    EXPECT_EQ(fill.name, "al_draw_filled_circle");
    EXPECT_EQ(fill.args, (std::vector<float>{static_cast<float>(body[i].x),
                                             static_cast<float>(body[i].y), 10.0f}));
    EXPECT_TRUE(hasColour(fill, 252, 0, 0)) << "cell " << i;
    EXPECT_EQ(outline.name, "al_draw_circle");
    EXPECT_EQ(outline.args, (std::vector<float>{static_cast<float>(body[i].x),
                                                static_cast<float>(body[i].y), 10.0f, 2.0f}));
    EXPECT_TRUE(hasColour(outline, 0, 0, 0)) << "cell " << i;
  }

  // The body keeps its cells, so the empty record below can only come from the rival being out of
  // play.
  rival.active = false;
  startRecordingCalls(false);
  drawRival(rival, body);
  EXPECT_TRUE(stopRecordingCalls().empty());
}

} // namespace
