/*
 * Checks key handling and steering by calling dispatchEvent and applySteering directly, with no
 * event loop and no real timers. An event changes the held arrows, the quit request or the tick
 * state in a GameState; a tick of the frame timer then turns the held arrows into a heading. That
 * heading is kept twice, in the flags and in the head part's code, so the steering tests compare
 * both. Table cases build fresh state each time, because the calls under test write into it.
 */
#include "game/event_loop.h"
#include "game/steering.h"
#include "program_state.h"

#include <gtest/gtest.h>

namespace {

// ALLEGRO_EVENT is a union whose members all begin with the event type, so the type written
// through keyboard is also the one read as event.type. The other fields stay zero.
ALLEGRO_EVENT keyEvent(int type, int keycode) {
  ALLEGRO_EVENT event{};
  event.keyboard.type = static_cast<ALLEGRO_EVENT_TYPE>(type);
  event.keyboard.keycode = keycode;
  return event;
}

// Presses count only while the controls are on; releases always count, so an
// arrow let go during a pause is not left held for good.
TEST(Keys, ArrowPressesNeedTheControlsReleasesAlwaysCount) {
  struct Case {
    bool controlsEnabled;
    bool heldBefore;
    int type;
    bool heldAfter;
  };
  // The last row sends KEY_CHAR, which Allegro repeats while a key is held down: it counts neither
  // as a press nor as a release, so an arrow held before stays held.
  const Case cases[] = {
      {true, false, ALLEGRO_EVENT_KEY_DOWN, true}, {false, false, ALLEGRO_EVENT_KEY_DOWN, false},
      {true, true, ALLEGRO_EVENT_KEY_UP, false},   {false, true, ALLEGRO_EVENT_KEY_UP, false},
      {false, true, ALLEGRO_EVENT_KEY_CHAR, true},
  };
  const int arrows[] = {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_UP, ALLEGRO_KEY_DOWN};
  for (const Case &c : cases) {
    for (int arrow : arrows) {
      GameState state{};
      state.controlsEnabled = c.controlsEnabled;
      // All four arrows start alike, so whichever one the event names begins at heldBefore.
      state.heldKeys = {c.heldBefore, c.heldBefore, c.heldBefore, c.heldBefore};
      dispatchEvent(state, keyEvent(c.type, arrow));
      const HeldKeys &k = state.heldKeys;
      const bool held = arrow == ALLEGRO_KEY_LEFT    ? k.left
                        : arrow == ALLEGRO_KEY_RIGHT ? k.right
                        : arrow == ALLEGRO_KEY_UP    ? k.up
                                                     : k.down;
      EXPECT_EQ(held, c.heldAfter)
          << "arrow " << arrow << " type " << c.type << " controls " << c.controlsEnabled;
    }
  }
}

TEST(Keys, EscAndTheCloseButtonAskToQuitOtherKeysDoNothing) {
  GameState state{};
  dispatchEvent(state, keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_A));
  // Letting ESC go is not a request to quit. This has to be checked before the press below, which
  // sets the flag and would hide a wrong answer.
  dispatchEvent(state, keyEvent(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE));
  EXPECT_FALSE(state.quitRequested);
  dispatchEvent(state, keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ESCAPE));
  EXPECT_TRUE(state.quitRequested);

  // A second state is needed because the first one already asks to quit.
  GameState closing{};
  ALLEGRO_EVENT close{};
  close.type = ALLEGRO_EVENT_DISPLAY_CLOSE;
  dispatchEvent(closing, close);
  EXPECT_TRUE(closing.quitRequested);
}

TEST(Keys, OnlyFrameTimerTicksMakeAFrameDueAndSteer) {
  // headingFlags lives outside GameState, so a fresh state does not reset it; the guard has to
  // exist before the test first writes the flags.
  const ProgramStateGuard programState;
  GameState state{};
  // The two addresses serve only as labels to compare with the event's source. No timer lives
  // there, so neither may be dereferenced or handed to Allegro.
  ALLEGRO_TIMER *frameTimer = reinterpret_cast<ALLEGRO_TIMER *>(0x10);
  ALLEGRO_TIMER *secondTimer = reinterpret_cast<ALLEGRO_TIMER *>(0x20);
  state.frameTimer = frameTimer;
  state.secondTimer = secondTimer;
  state.heldKeys.left = true;
  headingFlags = headingOnly(headingDown);

  ALLEGRO_EVENT tick{};
  tick.timer.type = ALLEGRO_EVENT_TIMER;
  tick.timer.source = secondTimer;
  tick.timer.count = 41;
  // Left is held while the snake heads down, so steering here would show as a turn. This tick only
  // brings the count to 41.
  dispatchEvent(state, tick);
  EXPECT_EQ(state.timerCount, 41);
  EXPECT_FALSE(state.frameDue);
  EXPECT_TRUE(headingFlags.down);

  tick.timer.source = frameTimer;
  tick.timer.count = 42;
  // The same held arrow now takes effect: a tick from frameTimer makes the frame due and turns
  // down into left, in the flags and in the head's code alike.
  dispatchEvent(state, tick);
  EXPECT_EQ(state.timerCount, 42);
  EXPECT_TRUE(state.frameDue);
  EXPECT_TRUE(headingFlags.left);
  EXPECT_EQ(state.snake[0].heading, headingLeft);
}

// A snake's head at (340, 270) with its neck on the cell beside it on one side.
struct HeadAndNeck {
  PlayerStats stats{};
  SnakePart snake[snakeCapacity]{};
  // The 7 is no heading code (those run from 0 to 3), so a head still holding 7 shows that
  // steering left it alone. With neckSide left, the neck lands at (320, 270). Part 1 is filled in
  // even for length 1 or 0, to prove that the length decides whether there is a neck.
  explicit HeadAndNeck(int neckSide, int length = 2) {
    stats.length = length;
    const Point side = headingStep(neckSide);
    snake[0] = {340, 270, 7};
    snake[1] = {340 + side.x * cellPitch, 270 + side.y * cellPitch, 0};
  }
};

// Gives the side where a straight snake has its neck. The default branch serves headingRight.
int behind(int heading) {
  switch (heading) {
  case headingUp:
    return headingDown;
  case headingDown:
    return headingUp;
  case headingLeft:
    return headingRight;
  default:
    return headingLeft;
  }
}

// A turn needs exactly one arrow, the one naming a quarter turn.
TEST(Steering, TurnsOnlyWithExactlyOneArrowAndNeverReverses) {
  struct Case {
    int heading;
    HeldKeys held; // left, right, up, down
    int expected;
  };
  const Case cases[] = {
      {headingDown, {true, false, false, false}, headingLeft},
      {headingDown, {false, true, false, false}, headingRight},
      {headingDown, {false, false, true, false}, headingDown}, // no reversing
      {headingDown, {true, false, true, false}, headingDown},  // two arrows
      {headingDown, {true, true, false, false}, headingDown},
      {headingUp, {false, true, false, false}, headingRight},
      {headingUp, {false, false, false, true}, headingUp},
      {headingLeft, {false, false, true, false}, headingUp},
      {headingLeft, {false, false, false, true}, headingDown},
      {headingLeft, {false, true, false, false}, headingLeft}, // no reversing
      {headingRight, {false, false, true, true}, headingRight},
      {headingRight, {false, false, false, false}, headingRight},
      {headingRight, {false, false, true, false}, headingUp},
  };
  for (const Case &c : cases) {
    // Steering writes to both the flags and the head, so each case needs its own pair.
    HeadingFlags flags = headingOnly(c.heading);
    HeadAndNeck s(behind(c.heading));
    applySteering(c.held, s.stats, flags, s.snake);
    const HeadingFlags want = headingOnly(c.expected);
    EXPECT_EQ(flags.up, want.up);
    EXPECT_EQ(flags.down, want.down);
    EXPECT_EQ(flags.left, want.left);
    EXPECT_EQ(flags.right, want.right);
    // The head's heading code changes only with a turn.
    EXPECT_EQ(s.snake[0].heading, c.expected == c.heading ? 7 : c.expected)
        << "from " << c.heading << " to " << c.expected;
  }
}

// Once turned but not yet stepped, the neck lies beside the head: the turn
// towards it is refused, the other one taken. A snake of one part (or none)
// has no neck, whatever its first unused slot holds.
TEST(Steering, ATurnPointingTheHeadAtItsNeckIsRefused) {
  struct Case {
    int heading;
    int neckSide;
    int length;
    int arrow;
    int expected;
  };
  // In the first row the head at (340, 270) goes up with its neck at (320, 270): left would step
  // onto the neck and is refused, while right in the second row is free. The last three rows
  // differ only in length: at 2 the neck above blocks the turn up, at 1 and 0 the same slot is
  // ignored.
  const Case cases[] = {
      {headingUp, headingLeft, 3, headingLeft, headingUp}, // right, then up, then left
      {headingUp, headingLeft, 3, headingRight, headingRight},
      {headingDown, headingRight, 3, headingRight, headingDown},
      {headingDown, headingLeft, 3, headingLeft, headingDown}, // the start cells
      {headingDown, headingLeft, 3, headingRight, headingRight},
      {headingLeft, headingDown, 3, headingDown, headingLeft},
      {headingLeft, headingDown, 3, headingUp, headingUp},
      {headingRight, headingUp, 3, headingUp, headingRight},
      {headingRight, headingUp, 2, headingUp, headingRight},
      {headingRight, headingUp, 1, headingUp, headingUp},
      {headingRight, headingUp, 0, headingUp, headingUp},
  };
  for (const Case &c : cases) {
    HeadingFlags flags = headingOnly(c.heading);
    HeadAndNeck s(c.neckSide, c.length);
    // Exactly one flag is set, so a refusal can only come from the neck and not from the rule
    // against two arrows.
    const HeldKeys held{c.arrow == headingLeft, c.arrow == headingRight, c.arrow == headingUp,
                        c.arrow == headingDown};
    applySteering(held, s.stats, flags, s.snake);
    const HeadingFlags want = headingOnly(c.expected);
    EXPECT_TRUE(flags.up == want.up && flags.down == want.down && flags.left == want.left &&
                flags.right == want.right)
        << "heading " << c.heading << " neck " << c.neckSide << " length " << c.length << " arrow "
        << c.arrow;
    EXPECT_EQ(s.snake[0].heading, c.expected == c.heading ? 7 : c.expected)
        << "heading " << c.heading << " neck " << c.neckSide << " length " << c.length;
  }
}

} // namespace
