/*
 * Covers how the player's snake starts, steps, grows and is drawn. A step moves each part to the
 * place of the one before it, moves the head by the heading flags and stores the tail's new cell
 * in tailX and tailY; a meal then appends a part at that memo, so a step has to come before the
 * growth that uses it. Drawing is not passive: it runs the safety check between painting the head
 * and the body, so it can turn the heading, cut the snake and play a sound. The tests observe this
 * through recorded library calls and the program-wide variables.
 */
#include "program_state.h"
#include "scripted_run.h"
#include "snake/snake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three separate addresses, so that a recorded play can be matched to the rattle, the bite or the
// strike.
char sampleStandIns[3];

class PlayerSnake : public ::testing::Test {
protected:
  PlayerStats stats{5, 0, 3, 1, 0, 0};
  SnakePart snake[snakeCapacity] = {};
  Barrier barriers[barrierCapacity] = {};
  Point rivalBody[rivalCapacity] = {};
  Rival rival{false, 0, 5, true};
  // The memo starts on the tail cell of the starting snake, (60, 90).
  int32_t tailX = 60;
  int32_t tailY = 90;
  ALLEGRO_SAMPLE *const rattle = reinterpret_cast<ALLEGRO_SAMPLE *>(&sampleStandIns[0]);
  ALLEGRO_SAMPLE *const bite = reinterpret_cast<ALLEGRO_SAMPLE *>(&sampleStandIns[1]);
  ALLEGRO_SAMPLE *const strike = reinterpret_cast<ALLEGRO_SAMPLE *>(&sampleStandIns[2]);
  const ProgramStateGuard programState;

  void SetUp() override {
    rattleSample = rattle;
    biteSample = bite;
    strikeSample = strike;
    resetSnake(stats, snake);
    // Parks the rival on a cell that the snakes below stay away from.
    for (Point &p : rivalBody) {
      p = Point{620, 450};
    }
  }
  void expectParts(const std::vector<Point> &want) {
    // Stops this helper before it compares parts that are not live. The calling test goes on.
    ASSERT_EQ(stats.length, static_cast<int32_t>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(snake[i].x, want[i].x) << "part " << i;
      EXPECT_EQ(snake[i].y, want[i].y) << "part " << i;
    }
  }

  std::vector<LibraryCall> recordStep() {
    startRecordingCalls(false);
    // Reads the program-wide heading and overwrites the fixture's tail memo.
    stepSnake(headingFlags, stats, snake, tailX, tailY);
    return stopRecordingCalls();
  }
};

TEST_F(PlayerSnake, StartsOnItsThreeCellsHeadingDown) {
  // Heading and length are spoiled first, to show that the reset restores both.
  headingFlags = headingOnly(headingLeft);
  stats.length = 9;
  resetSnake(stats, snake);
  expectParts({{100, 90}, {80, 90}, {60, 90}});
  EXPECT_TRUE(headingFlags.down && !headingFlags.up && !headingFlags.left && !headingFlags.right);
}

TEST_F(PlayerSnake, StepsGrowsAtTheMemoAndLengthensAtTheTail) {
  headingFlags = headingOnly(headingRight);
  snake[0].heading = headingUp; // the step follows the flags, not the head's code
  // An arbitrary mark. It would move to another slot if the shift copied whole parts instead of
  // their positions.
  snake[1].heading = 77;
  recordStep();
  expectParts({{120, 90}, {100, 90}, {80, 90}});
  // The memo holds the tail's cell after the step, 80, not the cell it has just left, 60.
  EXPECT_EQ(tailX, 80);
  EXPECT_EQ(tailY, 90);
  EXPECT_EQ(snake[0].heading, headingUp);
  EXPECT_EQ(snake[1].heading, 77); // headings are not passed down the body

  // Marks the slot that growth is about to bring to life. Growth writes its position and leaves
  // its heading.
  snake[3].heading = 55;
  growSnake(stats, snake, tailX, tailY);
  // The new part lies on top of the old tail, because the memo is that tail's own cell.
  expectParts({{120, 90}, {100, 90}, {80, 90}, {80, 90}});
  EXPECT_EQ(snake[3].heading, 55);

  recordStep();
  // This step pulls the doubled tail apart: part 2 moves up to 100 while part 3 takes over 80.
  expectParts({{140, 90}, {120, 90}, {100, 90}, {80, 90}});
  EXPECT_EQ(tailX, 80);
  EXPECT_EQ(tailY, 90);
}

TEST_F(PlayerSnake, HeadStepsOneCellTheWayTheFlagsPoint) {
  struct Case {
    int32_t heading;
    Point head;
  };
  // Up makes y smaller and down makes it larger, each by one cell of 20.
  const Case cases[] = {{headingUp, {300, 230}},
                        {headingDown, {300, 270}},
                        {headingLeft, {280, 250}},
                        {headingRight, {320, 250}}};
  for (const Case &c : cases) {
    SCOPED_TRACE("heading " + std::to_string(c.heading));
    SnakePart head{300, 250, 0};
    stepSnakeHead(headingOnly(c.heading), head);
    EXPECT_EQ(head.x, c.head.x);
    EXPECT_EQ(head.y, c.head.y);
  }
}

TEST_F(PlayerSnake, EveryStepPlaysTheRattleAtHalfGainEvenOutOfTheField) {
  headingFlags = headingOnly(headingUp); // from row 0 straight out of the field
  std::vector<LibraryCall> calls = recordStep();
  // From 90 to 70, beyond the field's upper edge at 80. Stepping does not test the field; that is
  // left to the safety check.
  EXPECT_EQ(snake[0].y, 70);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "al_play_sample");
  EXPECT_EQ(calls[0].handle, rattle);
  EXPECT_EQ(calls[0].args, (std::vector<float>{0.5f, 0.0f, 1.0f, ALLEGRO_PLAYMODE_ONCE, 0.0f}));
}

TEST_F(PlayerSnake, OnePartSnakeKeepsTheMemoOnItsHeadAndSplitsAfterAMeal) {
  stats.length = 1;
  snake[1] = SnakePart{555, 555, 0}; // a dead slot the shift must leave alone
  headingFlags = headingOnly(headingDown);
  recordStep();
  EXPECT_EQ(snake[0].x, 100);
  EXPECT_EQ(snake[0].y, 110);
  EXPECT_EQ(snake[1].x, 555);
  // With one part the head is also the tail, so the memo follows it to the new cell.
  EXPECT_EQ(tailX, 100);
  EXPECT_EQ(tailY, 110);

  growSnake(stats, snake, tailX, tailY);
  // Both parts share a cell until the next step, when part 1 takes the head's old place and the
  // head moves on.
  expectParts({{100, 110}, {100, 110}});
  recordStep();
  expectParts({{100, 130}, {100, 110}});
}

TEST_F(PlayerSnake, SnakeOfNoPartsStillStepsItsHeadButKeepsTheMemo) {
  // The state a cut can leave behind: length 0 and zeroed slots.
  stats.length = 0;
  snake[0] = SnakePart{0, 0, 0};
  snake[1] = SnakePart{0, 0, 0};
  headingFlags = headingOnly(headingLeft);
  tailX = 340;
  tailY = 270;
  const std::vector<LibraryCall> calls = recordStep();
  EXPECT_EQ(snake[0].x, -20);
  EXPECT_EQ(snake[1].x, 0);
  // There is no last part to read, so the memo keeps its old value even though the head moved.
  EXPECT_EQ(tailX, 340);
  EXPECT_EQ(tailY, 270);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PlayerSnake, MealScoresTenPointsPerLevelAndPlaysTheBite) {
  struct Case {
    int32_t level;
    int32_t scoreBefore;
    int32_t scoreAfter;
  };
  // Level 3 adds 30, taking 100 to 130. A negative score is not raised to zero first: -50 + 20 =
  // -30.
  const Case cases[] = {{1, 0, 10}, {3, 100, 130}, {4, 0, 40}, {2, -50, -30}};
  for (const Case &c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Brings the length back to 3, so that each meal fills slot 3.
    resetSnake(stats, snake);
    stats.level = c.level;
    stats.score = c.scoreBefore;
    startRecordingCalls(false);
    // The memo is deliberately far from the snake: growth must use the position it is given and
    // not work one out from the tail.
    growSnake(stats, snake, 300, 410);
    const std::vector<LibraryCall> calls = stopRecordingCalls();
    EXPECT_EQ(stats.score, c.scoreAfter);
    EXPECT_EQ(stats.length, 4);
    EXPECT_EQ(snake[3].x, 300);
    EXPECT_EQ(snake[3].y, 410);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].handle, bite);
    EXPECT_EQ(calls[0].args, (std::vector<float>{1.0f, 0.0f, 1.0f, ALLEGRO_PLAYMODE_ONCE, 0.0f}));
  }
}

// What drawSnake paints, ball by ball: fill colour and centre, each followed by
// its black outline.
struct Ball {
  int r, g, b;
  float x, y;
};

// Keeps the painting order, which decides what covers what. Calls other than fills are passed
// over, so sounds do not disturb the result.
std::vector<Ball> ballsDrawn(const std::vector<LibraryCall> &calls) {
  std::vector<Ball> out;
  for (size_t i = 0; i < calls.size(); ++i) {
    const LibraryCall &c = calls[i];
    if (c.name != "al_draw_filled_circle") {
      continue;
    }
    EXPECT_EQ(c.args[2], 10.0f);
    // Every fill is outlined at once, in black with thickness 2.
    EXPECT_LT(i + 1, calls.size());
    // The expectation above does not stop the test, so the index needs its own guard.
    if (i + 1 < calls.size()) {
      const LibraryCall &o = calls[i + 1];
      EXPECT_EQ(o.name, "al_draw_circle");
      EXPECT_EQ(o.args, (std::vector<float>{c.args[0], c.args[1], 10.0f, 2.0f}));
      unsigned char r, g, b;
      al_unmap_rgb(o.color, &r, &g, &b);
      EXPECT_TRUE(r == 0 && g == 0 && b == 0);
    }
    unsigned char r, g, b;
    al_unmap_rgb(c.color, &r, &g, &b);
    out.push_back(Ball{r, g, b, c.args[0], c.args[1]});
  }
  return out;
}

void expectBalls(const std::vector<Ball> &got, const std::vector<Ball> &want) {
  // Stops before the loop could index past the shorter list.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("ball " + std::to_string(i));
    EXPECT_EQ(got[i].r, want[i].r);
    EXPECT_EQ(got[i].g, want[i].g);
    EXPECT_EQ(got[i].b, want[i].b);
    EXPECT_EQ(got[i].x, want[i].x);
    EXPECT_EQ(got[i].y, want[i].y);
  }
}

TEST_F(PlayerSnake, DrawsEachPartInOrderAndTheHeadRedWhenTheFirstAnswerIsUnsafe) {
  struct Case {
    const char *what;
    std::vector<Point> parts;
    std::vector<Ball> balls;
    bool safe;
  };
  // The head is painted in body colour first, and an unsafe answer paints a red ball over it
  // before the body follows. In the last case part 2 lies on the head's cell and is painted later,
  // so the red ends up hidden.
  const Case cases[] = {
      {"safe snake",
       {{100, 90}, {80, 90}, {60, 90}},
       {{252, 192, 13, 100, 90}, {252, 192, 13, 80, 90}, {252, 192, 13, 60, 90}},
       true},
      {"head just out of the field",
       {{40, 90}, {60, 90}, {80, 90}},
       {{252, 192, 13, 40, 90},
        {255, 0, 0, 40, 90},
        {252, 192, 13, 60, 90},
        {252, 192, 13, 80, 90}},
       false},
      {"head on its own body: the body part covers the red",
       {{80, 90}, {100, 90}, {80, 90}},
       {{252, 192, 13, 80, 90},
        {255, 0, 0, 80, 90},
        {252, 192, 13, 100, 90},
        {252, 192, 13, 80, 90}},
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Needed for each case, since an unsafe one leaves the heading down.
    headingFlags = headingOnly(headingRight);
    stats.length = static_cast<int32_t>(c.parts.size());
    for (size_t i = 0; i < c.parts.size(); ++i) {
      snake[i] = SnakePart{c.parts[i].x, c.parts[i].y, 0};
    }
    startRecordingCalls(false);
    drawSnake(snake, stats, barriers, rivalBody, rival);
    const std::vector<LibraryCall> calls = stopRecordingCalls();
    // Two calls for each ball and nothing else, so no sound was played.
    EXPECT_EQ(calls.size(), 2 * c.balls.size());
    expectBalls(ballsDrawn(calls), c.balls);
    // The queries of the drawing have the check's full effect on the heading.
    EXPECT_EQ(headingFlags.down, !c.safe);
    EXPECT_EQ(headingFlags.right, c.safe);
  }
}

TEST_F(PlayerSnake, CutDuringTheDrawingShortensTheRestOfIt) {
  struct Case {
    const char *what;
    int length;
    int rivalOnPart;
    size_t partsDrawn;
  };
  // The body loop must follow the length as the cut leaves it. Four parts become one, already
  // painted; ten become seven; three become none, but the head was on screen before the query, so
  // one ball remains.
  const Case cases[] = {
      {"four parts cut to one by the first query", 4, 3, 1},
      {"ten parts cut to seven", 10, 8, 7},
      {"three parts cut to none", 3, 1, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    stats.length = c.length;
    for (int i = 0; i < c.length; ++i) {
      snake[i] = SnakePart{400 - 20 * i, 250, 0};
    }
    // Back in play for each case, because the cut in the previous one took the rival out.
    rival = Rival{true, 0, 5, false};
    rivalBody[0] = Point{snake[c.rivalOnPart].x, snake[c.rivalOnPart].y};
    startRecordingCalls(false);
    drawSnake(snake, stats, barriers, rivalBody, rival);
    const std::vector<LibraryCall> calls = stopRecordingCalls();
    size_t fills = 0;
    size_t strikes = 0;
    for (const LibraryCall &call : calls) {
      fills += call.name == "al_draw_filled_circle" ? 1 : 0;
      strikes += (call.name == "al_play_sample" && call.handle == strike) ? 1 : 0;
    }
    EXPECT_EQ(fills, c.partsDrawn);
    // One strike although the drawing may query more than once: after the first cut the rival is
    // out of play.
    EXPECT_EQ(strikes, 1u);
    // The head was painted before the first query cut the snake.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].name, "al_draw_filled_circle");
    EXPECT_EQ(calls[0].args[0], 400.0f);
    EXPECT_EQ(stats.length, std::max(c.length - 3, 0));
    EXPECT_FALSE(rival.active);
  }
}

TEST_F(PlayerSnake, SnakeOfNoPartsIsNeitherDrawnNorChecked) {
  // The length decides, not the slot contents: slot 0 can always be read, but with no live parts
  // it must not be painted.
  stats.length = 0;
  snake[0] = SnakePart{0, 0, 0};
  headingFlags = headingOnly(headingRight);
  startRecordingCalls(false);
  drawSnake(snake, stats, barriers, rivalBody, rival);
  EXPECT_TRUE(stopRecordingCalls().empty());
  // A query would have found the head off the field and turned the snake down.
  EXPECT_TRUE(headingFlags.right);
  EXPECT_FALSE(headingFlags.down);
}

} // namespace
