// The snake never turns back on itself, however quickly two turns follow each
// other: scripted runs of double turns through the real loop.
#include "program_state.h"
#include "scripted_run.h"
#include "situations.h"
#include "snake/snake.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Where a snake set up by a case starts, well away from the start gate's cells.
constexpr Point setupHead = {340, 270};

// The directions a case speaks of, relative to the heading it starts with.
enum Role { ahead, aside, back };

int directionOf(Role role, int heading, int side) {
  switch (role) {
  case ahead:
    return heading;
  case aside:
    return side;
  default:
    return heading == headingUp     ? headingDown
           : heading == headingDown ? headingUp
           : heading == headingLeft ? headingRight
                                    : headingLeft;
  }
}

int arrowKey(int heading) {
  return heading == headingUp     ? keyUp
         : heading == headingDown ? keyDown
         : heading == headingLeft ? keyLeft
                                  : keyRight;
}

// An arrow pressed or released so many ticks after the step the case counts from.
struct KeyAt {
  int tick;
  bool down;
  Role arrow;
};

// Steps come every 9 ticks, the first of them at tick 9.
struct DoubleTurn {
  const char *name;
  std::vector<KeyAt> keys;
  std::vector<Role> steps; // the way each of the next steps goes
};

const DoubleTurn doubleTurns[] = {
    // Both turns land before the step: the one back at the neck is refused.
    {"aside then back, 33 ms apart",
     {{1, true, aside}, {3, false, aside}, {3, true, back}, {6, false, back}},
     {aside, aside}},
    {"aside then back, 17 ms apart, both let go together",
     {{6, true, aside}, {7, false, aside}, {7, true, back}, {8, false, back}},
     {aside, aside}},
    // Still held after the step, the second arrow turns the snake as usual.
    {"aside then back, held past the step",
     {{1, true, aside}, {4, false, aside}, {4, true, back}, {20, false, back}},
     {aside, back, back}},
    {"aside, a step, then back",
     {{1, true, aside}, {5, false, aside}, {11, true, back}, {14, false, back}},
     {aside, back, back}},
    // A second turn that does not point at the neck is still taken.
    {"aside then ahead again",
     {{1, true, aside}, {3, false, aside}, {3, true, ahead}, {6, false, ahead}},
     {ahead, ahead}},
};

// Lays a straight snake of `length` parts behind the head at the setup cell,
// heading `heading`, with the controls on.
void laySnake(GameState &s, int heading, int length) {
  const Point step = headingStep(heading);
  for (int i = 0; i < length; ++i) {
    s.snake[i] = {setupHead.x - step.x * cellPitch * i, setupHead.y - step.y * cellPitch * i, 0};
  }
  s.snake[0].heading = heading;
  s.stats.length = length;
  headingFlags = headingOnly(heading);
  s.controlsEnabled = true;
  s.food = {1, 19, 29, 640, 470, 0};
}

struct Outcome {
  std::vector<Cell> steps; // the head's cell after each step, from the counting step on
  int lengthAtFirstStep = -1;
  int livesLost = 0;
  bool done = false;
};

// Plays the keys once the snake set up by `setUp` has taken its first step
// (timed from that step, with the backlog of ENTER's fade drained), records the
// head's next `want` steps, then holds the snake still.
Outcome play(const std::function<void(GameState &)> &setUp, int heading, int side,
             const std::vector<KeyAt> &keys, size_t want) {
  GameState state{};
  Script script = startedGame(quietSeed, 3.0);
  Outcome out;
  Cell last{};
  int64_t base = -1;
  size_t nextKey = 0;
  script.onStart = [&](GameState &s, const PassView &) {
    setUp(s);
    last = {s.snake[0].x, s.snake[0].y};
  };
  script.onPass = [&](GameState &s, const PassView &) {
    if (out.done) {
      return;
    }
    const Cell head{s.snake[0].x, s.snake[0].y};
    if (head != last) {
      last = head;
      if (base < 0) {
        base = s.timerCount;
        out.lengthAtFirstStep = s.stats.length;
      } else {
        out.steps.push_back(head);
      }
    }
    while (base >= 0 && nextKey < keys.size() && s.timerCount >= base + keys[nextKey].tick) {
      const KeyAt &k = keys[nextKey++];
      injectInput(k.down ? ALLEGRO_EVENT_KEY_DOWN : ALLEGRO_EVENT_KEY_UP,
                  arrowKey(directionOf(k.arrow, heading, side)));
    }
    out.livesLost = startLives - s.stats.lives;
    if (out.steps.size() >= want && nextKey == keys.size()) {
      holdPlayer(s);
      out.done = true;
    }
  };
  runScripted(script, state);
  return out;
}

std::vector<Cell> expectedCells(Cell from, int heading, int side, const std::vector<Role> &steps) {
  std::vector<Cell> cells;
  for (Role role : steps) {
    const Point step = headingStep(directionOf(role, heading, side));
    from = {from.first + step.x * cellPitch, from.second + step.y * cellPitch};
    cells.push_back(from);
  }
  return cells;
}

std::string headingName(int heading) {
  const char *names[] = {"up", "down", "left", "right"};
  return names[heading];
}

// Every double turn from each of the four headings, to either side.
TEST(Steering, DoubleTurnsNeverTurnTheSnakeBackOnItsNeck) {
  const ProgramStateGuard programState;
  const int headings[] = {headingUp, headingDown, headingLeft, headingRight};
  for (int heading : headings) {
    for (int side : headings) {
      if (side == heading || directionOf(back, heading, side) == side) {
        continue;
      }
      for (const DoubleTurn &c : doubleTurns) {
        const Outcome out = play([&](GameState &s) { laySnake(s, heading, 3); }, heading, side,
                                 c.keys, c.steps.size());
        const Point first = headingStep(heading);
        const Cell counted{setupHead.x + first.x * cellPitch, setupHead.y + first.y * cellPitch};
        const std::string what = c.name + std::string(", heading ") + headingName(heading) +
                                 ", turning " + headingName(side);
        ASSERT_TRUE(out.done) << what;
        EXPECT_EQ(out.steps, expectedCells(counted, heading, side, c.steps)) << what;
        EXPECT_EQ(out.livesLost, 0) << what;
      }
    }
  }
}

// After a cut by the rival the neck is whatever part 1 is now; a snake cut to
// one part has none and may go back the way it came.
TEST(Steering, AfterARivalsCutTheNeckIsTheShortenedSnakes) {
  const ProgramStateGuard programState;
  struct Case {
    int length;
    std::vector<Role> steps;
  };
  const Case cases[] = {{8, {aside, aside}}, {4, {back, back}}};
  const std::vector<KeyAt> keys = {
      {1, true, aside}, {3, false, aside}, {3, true, back}, {6, false, back}};
  for (const Case &c : cases) {
    const Outcome out = play(
        [&](GameState &s) {
          laySnake(s, headingRight, c.length);
          const SnakePart &tail = s.snake[c.length - 1];
          putRival(s, headingUp, {{tail.x, tail.y}, {60, 470}, {80, 470}, {100, 470}, {120, 470}});
          holdRival(s);
        },
        headingRight, headingUp, keys, c.steps.size());
    const Cell counted{setupHead.x + cellPitch, setupHead.y};
    ASSERT_TRUE(out.done) << "length " << c.length;
    EXPECT_EQ(out.lengthAtFirstStep, c.length - 3);
    EXPECT_EQ(out.steps, expectedCells(counted, headingRight, headingUp, c.steps))
        << "length " << c.length;
    EXPECT_EQ(out.livesLost, 0) << "length " << c.length;
  }
}

// On the start cells the neck lies to the left of a head heading down: Left
// is refused until the first step, so the heading code (which aims the
// bullets) stays down; the snake turns left from its third cell as before.
// The snake is put back there as a lost life or a level-up puts it, with its
// next step some ticks away and Left held all along.
TEST(Steering, OnTheStartCellsLeftWaitsForTheFirstStep) {
  const ProgramStateGuard programState;
  GameState state{};
  Script script = startedGame(quietSeed, 4.0);
  std::vector<Cell> cells;
  bool putBack = false;
  bool headingStayedDown = true;
  std::vector<int64_t> ticksOnStartCell;
  script.onPass = [&](GameState &s, const PassView &) {
    s.food = {1, 19, 29, 640, 470, 0};
    const Cell head{s.snake[0].x, s.snake[0].y};
    if (!putBack) {
      if (head == Cell(100, 150)) {
        resetSnake(s.stats, s.snake);
        s.nextPlayerMove = s.timerCount + playerMovePeriod;
        injectInput(ALLEGRO_EVENT_KEY_DOWN, keyLeft);
        putBack = true;
        cells.push_back({s.snake[0].x, s.snake[0].y});
      }
      return;
    }
    if (head == Cell(100, 90) && s.heldKeys.left &&
        (ticksOnStartCell.empty() || ticksOnStartCell.back() != s.timerCount)) {
      ticksOnStartCell.push_back(s.timerCount);
      headingStayedDown = headingStayedDown && s.snake[0].heading == headingDown;
    }
    if (head != cells.back() && cells.size() < 5) {
      cells.push_back(head);
    }
    if (cells.size() == 5) {
      holdPlayer(s);
    }
  };
  runScripted(script, state);
  ASSERT_TRUE(putBack);
  EXPECT_GE(ticksOnStartCell.size(), 3u) << "ticks with Left held on the start cell";
  EXPECT_TRUE(headingStayedDown);
  const std::vector<Cell> want = {{100, 90}, {100, 110}, {100, 130}, {80, 130}, {60, 130}};
  EXPECT_EQ(cells, want);
  EXPECT_EQ(state.stats.lives, startLives);
}

} // namespace
