// The window losing the keyboard focus, through the real event loop: keys let
// go in another window are never heard, so a switch away counts every arrow
// as released, and changes nothing else.
#include "scripted_run.h"
#include "situations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void switchAwayAndBack() {
  injectInput(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT);
  injectInput(ALLEGRO_EVENT_DISPLAY_SWITCH_IN);
}

// The snake is turned right along row 3 with some arrows held; the window
// loses the focus and gets it back with no release heard; one more step on,
// a single arrow is pressed and must turn the snake.
TEST(Focus, ASwitchAwayWithArrowsHeldLetsTheNextSingleArrowTurn) {
  struct Case {
    std::vector<int> held; // the first turns the snake right; the others cannot turn it
    int pressedAfter;
    int expectedHeading;
  };
  const Case cases[] = {
      {{keyRight}, keyDown, headingDown},
      {{keyRight}, keyUp, headingUp},
      {{keyRight, keyLeft}, keyDown, headingDown}, // left would reverse
      {{keyRight, keyUp, keyDown}, keyUp, headingUp},
      {{keyRight}, keyLeft, headingRight}, // a single arrow still never reverses
  };
  for (const Case &c : cases) {
    GameState state{};
    Script script = startedGame(quietSeed, 3.0);
    script.onStart = [](GameState &s, const PassView &) { putFood(s, 29, 19); };
    int stage = 0;
    int switchedAtX = 0;
    int headingAfter = -1;
    HeadPath path;
    script.onPass = [&](GameState &s, const PassView &) {
      path.watch(s);
      const SnakePart &head = s.snake[0];
      if (stage == 0 && head.x == 100 && head.y == 150) {
        injectInput(ALLEGRO_EVENT_KEY_DOWN, c.held[0]);
        stage = 1;
      } else if (stage == 1 && headingFlags.right) {
        for (size_t k = 1; k < c.held.size(); ++k) {
          injectInput(ALLEGRO_EVENT_KEY_DOWN, c.held[k]);
        }
        stage = 2;
      } else if (stage == 2 && head.x >= 140) {
        switchAwayAndBack();
        switchedAtX = head.x;
        stage = 3;
      } else if (stage == 3 && head.x == switchedAtX + 20) {
        injectInput(ALLEGRO_EVENT_KEY_DOWN, c.pressedAfter);
        stage = 4;
      } else if (stage == 4 && head.x == switchedAtX + 60) {
        headingAfter = headingFlags.up     ? headingUp
                       : headingFlags.down ? headingDown
                       : headingFlags.left ? headingLeft
                                           : headingRight;
        stage = 5;
      }
      // Once turned up or down the head leaves row 3 and stays in its column.
      if (stage == 4 && head.y != 150) {
        headingAfter = head.y < 150 ? headingUp : headingDown;
        stage = 5;
      }
    };
    runScripted(script, state);
    const char *name = c.held.size() == 1 ? "one arrow held" : "several arrows held";
    ASSERT_EQ(stage, 5) << name << ", pressed " << c.pressedAfter;
    EXPECT_EQ(headingAfter, c.expectedHeading) << name << ", pressed " << c.pressedAfter;
    // Up to the press the snake ran on along row 3: the switch turned nothing.
    for (int x = 120; x <= switchedAtX + 20; x += 20) {
      EXPECT_NE(std::find(path.cells.begin(), path.cells.end(), Cell(x, 150)), path.cells.end())
          << name << ": never on (" << x << ", 150)";
    }
  }
}

// The virtual time at which the first life ends at the bottom wall, when the
// snake is left alone: its 2-second rest starts then.
double firstDeathTime() {
  GameState state{};
  Script script = startedGame(quietSeed, 6.0);
  script.onStart = [](GameState &s, const PassView &) { putFood(s, 29, 19); };
  double deathAt = -1;
  script.onPass = [&](GameState &s, const PassView &view) {
    if (deathAt < 0 && s.stats.lives < startLives) {
      deathAt = view.now - 2.0;
    }
  };
  runScripted(script, state);
  return deathAt;
}

// A switch away and back neither opens the gate of the first two steps down
// nor makes an arrow pressed while the controls were off count.
TEST(Focus, TheStartGateAndDisabledControlsHoldAcrossASwitch) {
  enum When { onTheTitle, duringTheGate, rightAfterALostLife };
  struct Case {
    When when;
    const char *name;
    std::vector<Cell> expectedStart; // the head's first cells after ENTER or the lost life
  };
  // An arrow pressed on the title, or taken in the first pass after a lost
  // life's rest, is never recorded: the snake runs straight down. An arrow
  // held through the gate, with a switch away and a new press at (100, 110),
  // turns the snake only at (100, 130), as it does without a switch.
  const std::vector<Cell> straightDown = {{100, 90},  {100, 110}, {100, 130},
                                          {100, 150}, {100, 170}, {100, 190}};
  const std::vector<Cell> gateThenRight = {{100, 90}, {100, 110}, {100, 130}, {120, 130}};
  const Case cases[] = {{onTheTitle, "on the title", straightDown},
                        {duringTheGate, "during the gate", gateThenRight},
                        {rightAfterALostLife, "right after a lost life", straightDown}};
  const double deathAt = firstDeathTime();
  ASSERT_GT(deathAt, 0);
  for (const Case &c : cases) {
    GameState state{};
    Script script = startedGame(quietSeed, 8.0);
    script.onStart = [](GameState &s, const PassView &) { putFood(s, 29, 19); };
    script.onPassInPlayOnly = false; // the title's passes count here too
    double pressAt = -1;
    if (c.when == onTheTitle) {
      pressAt = startedGameEnterAt / 2;
    } else if (c.when == rightAfterALostLife) {
      // Queued during the rest, before its first tick: taken before the gate
      // turns the controls back on.
      pressAt = deathAt + 0.001;
    }
    if (pressAt >= 0) {
      script.press(pressAt, keyRight)
          .add(pressAt + 0.0002, ALLEGRO_EVENT_DISPLAY_SWITCH_OUT)
          .add(pressAt + 0.0004, ALLEGRO_EVENT_DISPLAY_SWITCH_IN);
    }
    HeadPath path;
    bool pressed = false;
    bool switched = false;
    bool pressIgnored = false;
    int livesWatched = startLives;
    script.onPass = [&](GameState &s, const PassView &view) {
      if (c.when == duringTheGate) {
        if (!pressed && s.controlsEnabled) {
          injectInput(ALLEGRO_EVENT_KEY_DOWN, keyRight);
          pressed = true;
        } else if (!switched && s.snake[0].y == 110) {
          switchAwayAndBack();
          injectInput(ALLEGRO_EVENT_KEY_DOWN, keyRight);
          switched = true;
        }
      }
      // Between the press and the switch away: the press was not recorded.
      const std::vector<double> &taken = view.record->inputTakenAt;
      if (pressAt >= 0 && taken.size() == (c.when == onTheTitle ? 1u : 2u)) {
        pressIgnored = !s.heldKeys.right;
      }
      if (c.when == rightAfterALostLife && s.stats.lives < livesWatched) {
        livesWatched = s.stats.lives;
        path.cells.clear(); // watch the new life from its start
      }
      path.watch(s);
    };
    runScripted(script, state);
    if (pressAt >= 0) {
      EXPECT_TRUE(pressIgnored) << c.name;
    }
    if (c.when == rightAfterALostLife) {
      EXPECT_EQ(livesWatched, startLives - 1);
    }
    ASSERT_GE(path.cells.size(), c.expectedStart.size()) << c.name;
    for (size_t i = 0; i < c.expectedStart.size(); ++i) {
      EXPECT_EQ(path.cells[i], c.expectedStart[i]) << c.name << ", step " << i;
    }
  }
}

} // namespace
