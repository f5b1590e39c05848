/*
 * Tests the bullet functions by calling them directly on small hand-made scenes, following a
 * bullet from the shot through its flight and drawing to a hit. Magazine supplies the bullet
 * slots, and HitScene adds a rival, its cells and the player's stats for checkBulletHits. That
 * check also changes the global rivalSpawnEnabled, so a scene's state lies partly outside the
 * scene. Where sound matters, the calls run inside callInsideRun, whose record is examined
 * afterwards.
 */
#include "bullets/bullets.h"

#include "program_state.h"
#include "scripted_run.h"
#include "situations.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// All slots start free at (0, 0). The position matters as well as the flag: checkBulletHits finds
// no hits while bullet 0 has no positive x.
struct Magazine {
  Bullet bullets[bulletCapacity];
  Magazine() {
    for (Bullet &b : bullets) {
      b = {0, 0, 0, false, bulletSpeed};
    }
  }
};

// A rival in play, lying left to right from its head.
struct HitScene {
  // As the first member it is built before the constructor body writes rivalSpawnEnabled, and
  // destroyed after the other members.
  const ProgramStateGuard programState;
  // Length 7 is no multiple of five, so the check does not dismiss the rival for its length, and a
  // test that wants this sets the length itself.
  PlayerStats stats{5, 0, 7, 1, 0, 1};
  Magazine magazine;
  // Points into this scene's own magazine; a copied scene would still point at the bullets of the
  // first.
  Bullet *bullets = magazine.bullets;
  Rival rival{true, headingLeft, rivalLength, false};
  Point body[rivalCapacity] = {};

  explicit HitScene(Point head = {300, 250}) {
    rivalSpawnEnabled = false;
    placeRival(head);
  }
  void placeRival(Point head) {
    // Cells lie 20 pixels apart: a head at (300, 250) puts the next ones at x 320, 340, 360 and
    // 380.
    for (int i = 0; i < rivalLength; ++i) {
      body[i] = {head.x + 20 * i, head.y};
    }
    setRivalInPlay(rival);
  }
  void check() { checkBulletHits(stats, bullets, rival, body); }
  // Not the opposite of waiting(): each wants all three flags to agree, so a state changed only
  // halfway makes both false.
  bool inPlay() const { return rival.active && !rival.awaitingSpawn && !rivalSpawnEnabled; }
  bool waiting() const { return !rival.active && rival.awaitingSpawn && rivalSpawnEnabled; }
};

TEST(BulletFire, ArmsTheFirstFreeSlotAtTheHeadWithItsHeading) {
  Magazine m;
  m.bullets[0].active = true;
  m.bullets[2].active = true;
  const SnakePart head{240, 330, headingLeft};
  fireBullet(m.bullets, head);
  EXPECT_TRUE(m.bullets[1].active);
  EXPECT_EQ(m.bullets[1].x, 240);
  EXPECT_EQ(m.bullets[1].y, 330);
  EXPECT_EQ(m.bullets[1].heading, headingLeft);
  EXPECT_EQ(m.bullets[1].speed, 10);
  EXPECT_FALSE(m.bullets[3].active) << "one bullet per shot";
}

// The slots are copied out after five shots and again after the sixth, because the magazine lives
// only inside the lambda. Comparing the copies shows that the extra shot replaced no bullet in
// flight.
TEST(BulletFire, SixthShotWithFiveInFlightArmsNothingButStillSounds) {
  std::vector<Bullet> afterFive;
  std::vector<Bullet> afterSix;
  const RunRecord run = callInsideRun([&] {
    Magazine m;
    for (int shot = 0; shot < 5; ++shot) {
      // Each shot gets its own x, 100 to 180, and the heading codes run 0, 1, 2, 3, 0, so a slot
      // that was overwritten or filled out of turn would show.
      fireBullet(m.bullets, SnakePart{100 + 20 * shot, 90, shot % 4});
    }
    afterFive.assign(m.bullets, m.bullets + bulletCapacity);
    fireBullet(m.bullets, SnakePart{400, 400, headingUp});
    afterSix.assign(m.bullets, m.bullets + bulletCapacity);
  });
  ASSERT_EQ(afterSix.size(), 5u);
  for (int b = 0; b < 5; ++b) {
    EXPECT_TRUE(afterFive[b].active);
    EXPECT_EQ(afterFive[b].x, 100 + 20 * b);
    EXPECT_EQ(afterSix[b].x, afterFive[b].x) << "slot " << b;
    EXPECT_EQ(afterSix[b].y, 90) << "slot " << b;
    EXPECT_EQ(afterSix[b].heading, b % 4) << "slot " << b;
  }
  EXPECT_EQ(run.timesPlayed("gunshot"), 6);
  for (const LibraryCall &call : run.named("al_play_sample")) {
    if (call.text == "gunshot") {
      // In order: gain, pan, speed and play mode, so full volume, centred, normal speed, played
      // once.
      EXPECT_FLOAT_EQ(call.args[0], 1.0f);
      EXPECT_FLOAT_EQ(call.args[1], 0.0f);
      EXPECT_FLOAT_EQ(call.args[2], 1.0f);
      EXPECT_EQ(static_cast<int>(call.args[3]), ALLEGRO_PLAYMODE_ONCE);
    }
  }
}

// A head that has stepped out of the field, or been bitten down to nothing,
// shoots nothing: a bullet armed there would stay outside the field.
TEST(BulletFire, AHeadOutsideTheFieldArmsNoBulletButStillSounds) {
  // The field spans x 50 to 650 and y 80 to 480. Each of the first four heads lies 10 pixels
  // beyond a different side.
  const SnakePart heads[] = {{80, 70, headingUp},
                             {40, 130, headingLeft},
                             {660, 250, headingRight},
                             {100, 490, headingDown},
                             {0, 0, headingDown}};
  std::vector<bool> armed;
  const RunRecord run = callInsideRun([&] {
    for (const SnakePart &head : heads) {
      Magazine m;
      fireBullet(m.bullets, head);
      bool any = false;
      for (const Bullet &b : m.bullets) {
        any = any || b.active;
      }
      armed.push_back(any);
    }
  });
  ASSERT_EQ(armed.size(), 5u);
  for (size_t i = 0; i < armed.size(); ++i) {
    EXPECT_FALSE(armed[i]) << "head at " << heads[i].x << "," << heads[i].y;
  }
  EXPECT_EQ(run.timesPlayed("gunshot"), 5);
}

TEST(BulletFlight, TenPixelsAFrameInTheHeadingOfTheShot) {
  struct Case {
    int heading;
    Point after[3];
  };
  const Case cases[] = {
      {headingUp, {{300, 240}, {300, 230}, {300, 220}}},
      {headingDown, {{300, 260}, {300, 270}, {300, 280}}},
      {headingLeft, {{290, 250}, {280, 250}, {270, 250}}},
      {headingRight, {{310, 250}, {320, 250}, {330, 250}}},
      // A code that is no heading: the bullet stays where it was fired.
      {9, {{300, 250}, {300, 250}, {300, 250}}},
      {-1, {{300, 250}, {300, 250}, {300, 250}}},
  };
  for (const Case &c : cases) {
    Magazine m;
    fireBullet(m.bullets, SnakePart{300, 250, c.heading});
    // A free slot with a valid heading and speed: if moveBullets ignored the active flag, its y
    // would be 98 after the first move.
    m.bullets[3] = {77, 88, headingDown, false, bulletSpeed};
    for (int n = 0; n < 3; ++n) {
      moveBullets(m.bullets);
      EXPECT_EQ(m.bullets[0].x, c.after[n].x) << "heading " << c.heading << ", move " << n + 1;
      EXPECT_EQ(m.bullets[0].y, c.after[n].y) << "heading " << c.heading << ", move " << n + 1;
      EXPECT_TRUE(m.bullets[0].active);
    }
    EXPECT_EQ(m.bullets[3].y, 88) << "a free bullet does not move";
  }
}

// From the outer cells the first move lands on the edge line: the bullet is
// retired before it is ever drawn, and keeps its place on the line.
TEST(BulletFlight, RetiredOnTheEdgeLinesAndNeverDrawn) {
  struct Case {
    SnakePart head;
    Point stop;
  };
  const Case cases[] = {
      {{60, 250, headingLeft}, {50, 250}},
      {{640, 250, headingRight}, {650, 250}},
      {{300, 90, headingUp}, {300, 80}},
      {{300, 470, headingDown}, {300, 480}},
  };
  for (const Case &c : cases) {
    Magazine m;
    fireBullet(m.bullets, c.head);
    moveBullets(m.bullets);
    EXPECT_FALSE(m.bullets[0].active) << c.head.x << ", " << c.head.y;
    EXPECT_EQ(m.bullets[0].x, c.stop.x);
    EXPECT_EQ(m.bullets[0].y, c.stop.y);
    // Recording starts after the move, so the empty list speaks for drawBullets alone.
    startRecordingCalls(false);
    drawBullets(m.bullets);
    EXPECT_TRUE(stopRecordingCalls().empty());
    moveBullets(m.bullets);
    EXPECT_EQ(m.bullets[0].x, c.stop.x) << "a retired bullet stays put";
    EXPECT_EQ(m.bullets[0].y, c.stop.y);
  }
  // One cell further in, the bullet flies one frame more.
  Magazine m;
  // x goes 80, 70, 60, 50: the bullet is in flight after the first two moves and retired by the
  // third, on the line.
  fireBullet(m.bullets, SnakePart{80, 250, headingLeft});
  moveBullets(m.bullets);
  EXPECT_TRUE(m.bullets[0].active);
  moveBullets(m.bullets);
  EXPECT_TRUE(m.bullets[0].active);
  moveBullets(m.bullets);
  EXPECT_FALSE(m.bullets[0].active);
  EXPECT_EQ(m.bullets[0].x, 50);
}

TEST(BulletDrawing, RedDotsOfRadiusThreeForBulletsInFlightOnly) {
  Magazine m;
  m.bullets[1] = {110, 90, headingRight, true, bulletSpeed};
  m.bullets[3] = {300, 475, headingDown, true, bulletSpeed};
  // This slot has a position inside the field but is not active, so only two circles may be drawn,
  // in slot order.
  m.bullets[4] = {200, 200, headingDown, false, bulletSpeed};
  startRecordingCalls(false);
  drawBullets(m.bullets);
  const std::vector<LibraryCall> calls = stopRecordingCalls();
  ASSERT_EQ(calls.size(), 2u);
  const Point at[] = {{110, 90}, {300, 475}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(calls[i].name, "al_draw_filled_circle");
    EXPECT_EQ(calls[i].args,
              (std::vector<float>{static_cast<float>(at[i].x), static_cast<float>(at[i].y), 3.0f}));
    unsigned char r = 0, g = 0, b = 0;
    al_unmap_rgb(calls[i].color, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
  }
}

// Fired from (100, 90) the bullet lies on a grid line after odd moves and on
// a cell centre after even ones.
TEST(BulletHits, OnlyAnExactCellMatchCounts) {
  HitScene scene({120, 90});
  fireBullet(scene.bullets, SnakePart{100, 90, headingRight});
  moveBullets(scene.bullets);
  scene.check();
  EXPECT_EQ(scene.stats.murdered, 0) << "at (110, 90), between cells";
  EXPECT_TRUE(scene.inPlay());
  // The second move takes the bullet from x 110 to 120, exactly onto the rival's head.
  moveBullets(scene.bullets);
  scene.check();
  EXPECT_EQ(scene.stats.murdered, 1);
  EXPECT_TRUE(scene.waiting());
  EXPECT_FALSE(scene.bullets[0].active);
  EXPECT_EQ(scene.bullets[0].x, 120) << "the bullet stays on the cell";
  EXPECT_EQ(scene.bullets[0].y, 90);
  EXPECT_EQ(scene.stats.score, 0);

  // The kill above left rivalSpawnEnabled true. Building this second scene sets it back to false,
  // which inPlay() below needs; from here on waiting() on the first scene no longer holds.
  HitScene offByAPixel({300, 250});
  // One pixel below the head's cell, and in the next slot one pixel right of the second cell at x
  // 320.
  offByAPixel.bullets[0] = {300, 251, headingUp, true, bulletSpeed};
  offByAPixel.bullets[1] = {321, 250, headingUp, true, bulletSpeed};
  offByAPixel.check();
  EXPECT_EQ(offByAPixel.stats.murdered, 0);
  EXPECT_TRUE(offByAPixel.inPlay());
}

TEST(BulletHits, EveryBulletOnARivalCellCountsAKill) {
  HitScene scene({300, 250});
  // Bullet 0 is clear of the rival but has a positive x, without which the check would not count
  // the other two. They lie on the second and fifth cells, and the second hit must count although
  // the first has already put the rival out of play.
  scene.bullets[0] = {500, 450, headingUp, true, bulletSpeed};
  scene.bullets[2] = {320, 250, headingUp, true, bulletSpeed};
  scene.bullets[4] = {380, 250, headingDown, true, bulletSpeed};
  scene.check();
  EXPECT_EQ(scene.stats.murdered, 2);
  EXPECT_TRUE(scene.waiting());
  EXPECT_TRUE(scene.bullets[0].active);
  EXPECT_FALSE(scene.bullets[2].active);
  EXPECT_FALSE(scene.bullets[4].active);
}

TEST(BulletHits, BulletLeftOnACellKillsALaterRivalThere) {
  HitScene scene({300, 250});
  scene.bullets[0] = {340, 250, headingLeft, true, bulletSpeed};
  scene.check();
  ASSERT_EQ(scene.stats.murdered, 1);
  ASSERT_FALSE(scene.bullets[0].active);

  // A new rival, this time upright, with its tail over the spent bullet.
  for (int i = 0; i < rivalLength; ++i) {
    // The last cell, i = 4, comes to (340, 250), where bullet 0 stopped. The hit counts although
    // that bullet is no longer active: the check goes by position, not by the flag.
    scene.body[i] = {340, 170 + 20 * i};
  }
  // The first kill set the rival waiting, so it has to be put back in play before the second
  // check.
  setRivalInPlay(scene.rival);
  scene.check();
  EXPECT_EQ(scene.stats.murdered, 2);
  EXPECT_TRUE(scene.waiting());
}

// The check looks at bullet 0's x and the rival head's x only.
TEST(BulletHits, NoHitWhileBulletZeroOrTheRivalHeadHasNoPositiveX) {
  struct Case {
    const char *what;
    Point bulletZero;
    Point head;
    int kills;
  };
  const Case cases[] = {
      {"bullet 0 never fired", {0, 0}, {300, 250}, 0},
      {"bullet 0 at x 0 with a y", {0, 250}, {300, 250}, 0},
      {"bullet 0 at x -10", {-10, 90}, {300, 250}, 0},
      {"rival head at x 0", {500, 450}, {0, 250}, 0},
      {"rival head at x -20", {500, 450}, {-20, 250}, 0},
      {"both positive", {500, 450}, {300, 250}, 1},
      {"bullet 0 at x 10", {10, 450}, {300, 250}, 1},
  };
  for (const Case &c : cases) {
    HitScene scene(c.head);
    // Bullet 0 is inactive in every case, yet the last two still give a kill through bullet 1, so
    // its x alone decides and not its flag.
    scene.bullets[0] = {c.bulletZero.x, c.bulletZero.y, headingUp, false, bulletSpeed};
    // Bullet 1 lies on the rival's third cell, whatever the head's x.
    scene.bullets[1] = {c.head.x + 40, c.head.y, headingUp, true, bulletSpeed};
    scene.check();
    EXPECT_EQ(scene.stats.murdered, c.kills) << c.what;
    EXPECT_EQ(scene.inPlay(), c.kills == 0) << c.what;
  }
}

TEST(BulletHits, RivalDismissedAtLengthsThatAreMultiplesOfFive) {
  struct Case {
    int length;
    bool dismissed;
  };
  // Length 0 counts as a multiple of five too, while 4 and 21 sit right beside multiples and must
  // leave the rival alone.
  const Case cases[] = {{0, true},  {5, true},  {10, true}, {15, true}, {20, true},
                        {3, false}, {4, false}, {8, false}, {21, false}};
  for (const Case &c : cases) {
    HitScene scene;
    scene.stats.length = c.length;
    // Starting from 3 kills shows that a dismissal neither adds to the count nor resets it.
    scene.stats.murdered = 3;
    // Off the rival's cells but with a positive x, so the check goes ahead and any change comes
    // from the length alone.
    scene.bullets[0] = {500, 450, headingUp, true, bulletSpeed};
    scene.check();
    EXPECT_EQ(scene.waiting(), c.dismissed) << "length " << c.length;
    EXPECT_EQ(scene.inPlay(), !c.dismissed) << "length " << c.length;
    EXPECT_EQ(scene.stats.murdered, 3) << "length " << c.length;
    EXPECT_TRUE(scene.bullets[0].active);
  }
}

TEST(BulletHits, HitAfterADismissalInTheSameCheckStillCounts) {
  HitScene scene({300, 250});
  scene.stats.length = 10;
  // On the fourth cell, x 300 + 3 * 20. Length 10 dismisses the rival in this same check, and the
  // hit must still be counted and use up the bullet.
  scene.bullets[0] = {360, 250, headingUp, true, bulletSpeed};
  scene.check();
  EXPECT_EQ(scene.stats.murdered, 1);
  EXPECT_TRUE(scene.waiting());
  EXPECT_FALSE(scene.bullets[0].active);
}

TEST(BulletHits, NoSoundForAHitOrADismissal) {
  const RunRecord run = callInsideRun([] {
    HitScene scene({300, 250});
    // Length 5 and a bullet on the head bring a dismissal and a hit together in one check. The
    // kill count confirms that the hit took place, so the empty sound record below means
    // something.
    scene.stats.length = 5;
    scene.bullets[0] = {300, 250, headingUp, true, bulletSpeed};
    scene.check();
    EXPECT_EQ(scene.stats.murdered, 1);
  });
  EXPECT_TRUE(run.named("al_play_sample").empty());
}

} // namespace
