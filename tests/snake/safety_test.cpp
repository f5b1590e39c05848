/*
 * Exercises snakeIsSafe, which judges the head against the field, the snake's own body, the rival
 * and the barriers, and may shorten the snake on the way. The fixture lays out these pieces and
 * points the program-wide strike sample and heading at known values. Its check helper runs the
 * function while library calls are recorded and hands back the strike sounds. Tests then compare
 * the answer with the snake's length and slots, the rival's flags, the sounds and the heading.
 * Since the function changes its inputs, cases in a loop set up again whatever an earlier one may
 * have altered.
 */
#include "program_state.h"
#include "scripted_run.h"
#include "situations.h"
#include "snake/safety.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Its address serves as a distinct, non-null handle to compare recorded plays with; no
// ALLEGRO_SAMPLE lies behind it.
char sampleStandIn;

// A snake, a rival and a barrier list, with the strike sound standing in for a
// loaded sample so that its plays can be counted.
class SafetyCheck : public ::testing::Test {
protected:
  PlayerStats stats{5, 0, 0, 1, 0, 0};
  SnakePart snake[snakeCapacity] = {};
  Barrier barriers[barrierCapacity] = {};
  Point rivalBody[rivalCapacity] = {};
  Rival rival{false, 0, 5, true};
  ALLEGRO_SAMPLE *const strike = reinterpret_cast<ALLEGRO_SAMPLE *>(&sampleStandIn);
  // Built with the fixture, before SetUp runs, so it captures the strike sample and heading as
  // they were before SetUp overwrites them, and its destructor restores them after the test.
  const ProgramStateGuard programState;

  void SetUp() override {
    strikeSample = strike;
    headingFlags = headingOnly(headingRight);
    // Rival cells far from any snake of these tests unless a test moves them.
    for (Point &p : rivalBody) {
      p = Point{620, 450};
    }
  }

  // A straight snake lying leftwards from its head along one row.
  void layRow(int32_t headX, int32_t y, int32_t length) {
    stats.length = length;
    for (int32_t i = 0; i < length; ++i) {
      snake[i] = SnakePart{headX - 20 * i, y, 0};
    }
  }

  void rivalInPlay() { setRivalInPlay(rival); }

  // Runs the check while recording, and returns the strike sounds it played.
  bool check(std::vector<LibraryCall> &strikes) {
    startRecordingCalls(false);
    const bool safe = snakeIsSafe(stats, snake, barriers, rivalBody, rival);
    strikes.clear();
    for (const LibraryCall &call : stopRecordingCalls()) {
      if (call.name == "al_play_sample") {
        EXPECT_EQ(call.handle, strike);
        // Gain 1, pan 0, speed 1, played once; the closing 0 is how the recorder notes a null
        // sample id.
        EXPECT_EQ(call.args, (std::vector<float>{1.0f, 0.0f, 1.0f, ALLEGRO_PLAYMODE_ONCE, 0.0f}));
        strikes.push_back(call);
      }
    }
    return safe;
  }

  // Assumes the heading was right before the check. A true answer must leave it so, and a false
  // one must leave down as the only flag set, which is why the looping tests reset the heading for
  // each case.
  void expectHeadingAfter(bool safe) {
    if (safe) {
      EXPECT_TRUE(headingFlags.right && !headingFlags.down && !headingFlags.up &&
                  !headingFlags.left);
    } else {
      EXPECT_TRUE(headingFlags.down && !headingFlags.right && !headingFlags.up &&
                  !headingFlags.left);
    }
  }
};

TEST_F(SafetyCheck, FieldEdgesAreInsideAndTheNextCellsOutside) {
  struct Case {
    int32_t x, y;
    bool safe;
  };
  // The limits are inclusive, x from 50 to 650 and y from 80 to 480. Cell centres run from 60 to
  // 640 and from 90 to 470, so the edge lies half a cell beyond the outer centres and the next
  // centre, such as 40 or 660, is out.
  const Case cases[] = {{50, 90, true},   {650, 90, true},   {300, 80, true}, {300, 480, true},
                        {60, 90, true},   {640, 470, true},  {40, 90, false}, {660, 90, false},
                        {300, 70, false}, {300, 490, false}, {49, 90, false}, {651, 90, false},
                        {300, 79, false}, {300, 481, false}, {0, 0, false},   {-20, 600, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    headingFlags = headingOnly(headingRight);
    // A single part leaves no body to collide with, so only the field test can decide.
    stats.length = 1;
    snake[0] = SnakePart{c.x, c.y, 0};
    std::vector<LibraryCall> strikes;
    EXPECT_EQ(check(strikes), c.safe);
    expectHeadingAfter(c.safe);
  }
}

TEST_F(SafetyCheck, HeadOnItsOwnBodyFromPartTwoOn) {
  struct Case {
    const char *what;
    std::vector<Point> parts;
    bool safe;
  };
  // Both coordinates have to match, and the comparison starts at part 2, so a head lying on part 1
  // passes.
  const Case cases[] = {
      {"turned back on itself", {{80, 90}, {100, 90}, {80, 90}}, false},
      {"on part 1 only, which is never compared", {{100, 90}, {100, 90}, {60, 90}}, true},
      {"two parts on one cell", {{100, 90}, {100, 90}}, true},
      {"on the tail", {{100, 90}, {100, 110}, {120, 110}, {120, 90}, {100, 90}}, false},
      {"same column only", {{100, 90}, {80, 90}, {100, 130}}, true},
      {"same row only", {{100, 90}, {80, 90}, {140, 90}}, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    headingFlags = headingOnly(headingRight);
    stats.length = static_cast<int32_t>(c.parts.size());
    for (size_t i = 0; i < c.parts.size(); ++i) {
      snake[i] = SnakePart{c.parts[i].x, c.parts[i].y, 0};
    }
    // A dead slot just past the tail on the head's cell does not count.
    snake[c.parts.size()] = SnakePart{c.parts[0].x, c.parts[0].y, 0};
    std::vector<LibraryCall> strikes;
    EXPECT_EQ(check(strikes), c.safe);
    expectHeadingAfter(c.safe);
  }
}

TEST_F(SafetyCheck, HeadOnAnyOfTheFourCellsOfABarrierInForce) {
  // Only the count in element 0 matters: 2 puts the first two barriers in force, and the 0 in the
  // second one does not disable it.
  barriers[0] = Barrier{500, 150, 2};
  barriers[1] = Barrier{200, 190, 0};
  barriers[2] = Barrier{400, 390, 0}; // beyond the count: not in force
  struct Case {
    int32_t x, y;
    bool safe;
  };
  const Case cases[] = {{200, 190, false}, {220, 190, false}, {200, 210, false}, {220, 210, false},
                        {520, 170, false}, {240, 230, true},  {180, 170, true},  {240, 190, true},
                        {200, 230, true},  {400, 390, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    headingFlags = headingOnly(headingRight);
    // The body trails to the left, so a head at (240, 190) has its other two parts on the barrier
    // at (220, 190) and (200, 190). The expected answer is still true, because only the head is
    // tested.
    layRow(c.x, c.y, 3);
    std::vector<LibraryCall> strikes;
    EXPECT_EQ(check(strikes), c.safe);
    expectHeadingAfter(c.safe);
  }
}

TEST_F(SafetyCheck, RivalOnABodyPartCutsThreePartsOffTheTail) {
  layRow(400, 250, 10);
  rivalInPlay();
  // The touched part does not set the size of the cut. Contact at part 6 still takes three from
  // the tail, 10 to 7, and the parts from 6 forward stay where they were.
  rivalBody[2] = Point{snake[6].x, snake[6].y};
  std::vector<LibraryCall> strikes;
  EXPECT_TRUE(check(strikes));
  EXPECT_EQ(stats.length, 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(snake[i].x, 400 - 20 * i) << i;
    EXPECT_EQ(snake[i].y, 250) << i;
  }
  // Removed slots are zeroed, not just left beyond the length.
  for (int i = 7; i < 10; ++i) {
    EXPECT_EQ(snake[i].x, 0) << i;
    EXPECT_EQ(snake[i].y, 0) << i;
  }
  EXPECT_FALSE(rival.active);
  EXPECT_TRUE(rival.awaitingSpawn);
  EXPECT_TRUE(rivalSpawnEnabled);
  EXPECT_EQ(strikes.size(), 1u);
  expectHeadingAfter(true);
}

// The field is tested before the cut, so the check that empties the snake still answers true. The
// zeroed head slot then reads as (0, 0), outside the field, and the following check answers false
// without another sound.
TEST_F(SafetyCheck, CutOfAThreePartSnakeLeavesNothingAndTheNextCheckFails) {
  layRow(100, 90, 3);
  rivalInPlay();
  rivalBody[0] = Point{80, 90};
  std::vector<LibraryCall> strikes;
  EXPECT_TRUE(check(strikes));
  EXPECT_EQ(stats.length, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(snake[i].x, 0) << i;
    EXPECT_EQ(snake[i].y, 0) << i;
  }
  EXPECT_EQ(strikes.size(), 1u);
  expectHeadingAfter(true);

  EXPECT_FALSE(check(strikes));
  EXPECT_TRUE(strikes.empty());
  expectHeadingAfter(false);
}

TEST_F(SafetyCheck, CutOfASnakeShorterThanThreeStopsAtTheHead) {
  for (int32_t length : {1, 2}) {
    SCOPED_TRACE(length);
    // The snake lies one slot into a guarded buffer, so that a write below
    // part 0 or past the live parts shows.
    SnakePart guarded[snakeCapacity + 1];
    for (SnakePart &p : guarded) {
      // 555 is no cell centre and no zeroed value, so a stray write shows up.
      p = SnakePart{555, 555, 5};
    }
    SnakePart *parts = guarded + 1;
    stats.length = length;
    for (int32_t i = 0; i < length; ++i) {
      parts[i] = SnakePart{300 - 20 * i, 250, 0};
    }
    rivalInPlay();
    // Index 4 is the last live cell of a rival of length 5, so the scan has to reach its end to
    // find the contact.
    rivalBody[4] = Point{parts[length - 1].x, parts[length - 1].y};
    startRecordingCalls(false);
    // Called directly because the check helper passes the fixture's own snake, not the guarded
    // one.
    EXPECT_TRUE(snakeIsSafe(stats, parts, barriers, rivalBody, rival));
    stopRecordingCalls();
    EXPECT_EQ(stats.length, 0);
    for (int32_t i = 0; i < length; ++i) {
      EXPECT_EQ(parts[i].x, 0) << i;
      EXPECT_EQ(parts[i].y, 0) << i;
    }
    EXPECT_EQ(guarded[0].x, 555);
    EXPECT_EQ(guarded[0].y, 555);
    EXPECT_EQ(parts[length].x, 555);
  }
}

TEST_F(SafetyCheck, EveryTouchingPairOfOneScanMakesItsOwnCut) {
  struct Case {
    const char *what;
    int firstCellOnPart;
    int secondCellOnPart;
    int lengthAfter;
    size_t cuts;
  };
  // Ten parts lose three per cut. Cells on parts 2 and 3 both find a live part, giving 10 - 3 - 3
  // = 4. With cells on parts 2 and 8, the first cut leaves parts 0 to 6, so part 8 is gone before
  // it can count and the length stays 7. Taking the rival out of play at the first cut doesn't end
  // the scan.
  const Case cases[] = {
      {"two cells on parts that stay live", 2, 3, 4, 2},
      {"the second cell on a part the first cut removed", 2, 8, 7, 1},
      {"the second cell on the head", 5, 0, 4, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    layRow(400, 250, 10);
    rivalInPlay();
    rivalBody[0] = Point{snake[c.firstCellOnPart].x, snake[c.firstCellOnPart].y};
    rivalBody[1] = Point{snake[c.secondCellOnPart].x, snake[c.secondCellOnPart].y};
    std::vector<LibraryCall> strikes;
    EXPECT_TRUE(check(strikes));
    EXPECT_EQ(stats.length, c.lengthAfter);
    EXPECT_EQ(strikes.size(), c.cuts);
    EXPECT_FALSE(rival.active);
    EXPECT_TRUE(rival.awaitingSpawn);
    EXPECT_TRUE(rivalSpawnEnabled);
  }
}

TEST_F(SafetyCheck, RivalIsIgnoredWhenTheAnswerIsAlreadyUnsafeOrTheRivalOutOfPlay) {
  struct Case {
    const char *what;
    int32_t headX; // the body lies to the right of the head
    bool active;
    bool headOnBody;
    int rivalCell; // index of the rival cell put on part 3
    bool safe;
  };
  // In the first two cases the head fails before the rival is looked at. In the last, the rival
  // has length 5, so its live cells are 0 to 4 and cell 5 is a leftover slot.
  const Case cases[] = {
      {"head outside the field", 40, true, false, 0, false},
      {"head on its own body", 300, true, true, 0, false},
      {"rival not in play", 300, false, false, 0, true},
      {"rival cell past the rival's length", 300, true, false, 5, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    headingFlags = headingOnly(headingRight);
    stats.length = 8;
    for (int i = 0; i < 8; ++i) {
      snake[i] = SnakePart{c.headX + 20 * i, 250, 0};
    }
    if (c.headOnBody) {
      // Part 5 now shares the head's cell, which makes the head collide with its own body.
      snake[5] = snake[0];
    }
    // The two flags start opposite to each other and the spawn switch starts off, so a cut made by
    // mistake would change at least one of the values checked below.
    rival = Rival{c.active, 0, 5, !c.active};
    rivalSpawnEnabled = false;
    // The case before left one rival cell on the snake, so the cells are moved away again first.
    for (Point &p : rivalBody) {
      p = Point{620, 450};
    }
    rivalBody[c.rivalCell] = Point{snake[3].x, snake[3].y};
    std::vector<LibraryCall> strikes;
    EXPECT_EQ(check(strikes), c.safe);
    EXPECT_EQ(stats.length, 8);
    EXPECT_EQ(snake[7].x, c.headX + 140);
    EXPECT_EQ(rival.active, c.active);
    EXPECT_EQ(rival.awaitingSpawn, !c.active);
    EXPECT_FALSE(rivalSpawnEnabled);
    EXPECT_TRUE(strikes.empty());
    expectHeadingAfter(c.safe);
  }
}

// The rival is handled before the barriers: a snake whose head is on a barrier
// is still cut, and then dies of the barrier.
TEST_F(SafetyCheck, BarrierTestSeesTheSnakeAfterTheCut) {
  barriers[0] = Barrier{200, 190, 1};
  // The head is on the barrier's lower right cell, and the rival touches part 4 at x = 140. The
  // cut to three parts and its sound must both happen although the answer is false.
  layRow(220, 210, 6);
  rivalInPlay();
  rivalBody[0] = Point{snake[4].x, snake[4].y};
  std::vector<LibraryCall> strikes;
  EXPECT_FALSE(check(strikes));
  EXPECT_EQ(stats.length, 3);
  EXPECT_EQ(strikes.size(), 1u);
  expectHeadingAfter(false);

  // A snake cut down to nothing has its head on (0, 0), off every barrier, and
  // the field was tested before the cut: this answer is still safe.
  headingFlags = headingOnly(headingRight);
  layRow(220, 210, 3);
  rivalInPlay();
  rivalBody[0] = Point{220, 210};
  EXPECT_TRUE(check(strikes));
  expectHeadingAfter(true);
  EXPECT_EQ(stats.length, 0);
}

} // namespace
