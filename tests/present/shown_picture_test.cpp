// A frame that would show what the screen shows already is neither drawn nor
// shown. Played for real twice, once as the game plays (kept pictures, frames
// compared) and once with no bitmaps to be had (every frame drawn call by
// call and shown), the same game must put the same pictures on the screen at
// the same moments; only the repeats are left out. An uncovered window gets
// its picture back at once.
#include "scripted_run.h"
#include "situations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Shown {
  double time;
  uint64_t hash;
};

// The fades' frames: four from the start, twenty from the ENTER that starts
// the game, the first scripted input; 0.2 s each way.
bool inAFade(const RunRecord &run, double time) {
  const double fade = 0.2 - 1e-9;
  return time < fade || (!run.inputTakenAt.empty() && time >= run.inputTakenAt[0] &&
                         time < run.inputTakenAt[0] + fade);
}

// The pictures put on the screen, each at the moment it first appears, and
// every frame of the fades, which are shown as they come.
std::vector<Shown> changes(const RunRecord &run) {
  std::vector<Shown> out;
  for (const RunRecord::Capture &c : run.captures) {
    if (out.empty() || out.back().hash != c.hash || inAFade(run, c.time)) {
      out.push_back(Shown{c.time, c.hash});
    }
  }
  return out;
}

std::vector<Shown> everyFlip(const RunRecord &run) {
  std::vector<Shown> out;
  for (const RunRecord::Capture &c : run.captures) {
    out.push_back(Shown{c.time, c.hash});
  }
  return out;
}

Script drawnForReal(const Script &base, bool keptPictures) {
  Script s = base;
  s.realDrawing = true;
  s.recordCalls = false;
  s.refuseBitmaps = !keptPictures;
  s.captureHashesOnly = true;
  const int area[4] = {0, 0, windowWidth, windowHeight};
  std::copy(area, area + 4, s.captureArea);
  return s;
}

struct Scenario {
  std::string what;
  Script script;
  int finalLevel;
};

// A game from the title: a meal, shots at a rival that is hit, a lost life,
// then game over under the head-up bar, which stays for several frames.
Scenario fromTheTitle() {
  Scenario c{"from the title to game over at level 1", Script{}, 1};
  Script &s = c.script;
  s.seed = 4;
  s.tap(0.5, keyEnter).tap(1.2, keySpace).tap(1.6, keySpace).tap(2.0, keySpace);
  s.hold(1.0, 1.2, keyRight);
  s.quitAt = 20.0;
  s.onStart = [](GameState &g, const PassView &) { putMealAndARivalAhead(g); };
  return c;
}

// A meal that makes 22 parts at level 10: the level-up brings level 11, where
// no board is drawn, but the first frame still shows the board the meal's
// frame left on the screen; then game over with no head-up bar.
Scenario pastLevelTen() {
  Scenario c{"level 10 to 11, then game over", Script{}, 11};
  Script &s = c.script;
  s.seed = 4;
  s.tap(0.3, keyEnter);
  s.quitAt = 12.0;
  s.onStart = [](GameState &g, const PassView &) { putMealBeforeLevelEleven(g); };
  return c;
}

TEST(ShownPicture, TheSamePicturesAtTheSameMomentsWithoutTheRepeats) {
  for (const Scenario &c : {fromTheTitle(), pastLevelTen()}) {
    GameState referenceState{};
    const RunRecord reference = runScripted(drawnForReal(c.script, false), referenceState);
    GameState fastState{};
    const RunRecord fast = runScripted(drawnForReal(c.script, true), fastState);
    ASSERT_EQ(reference.exitStatus, 0) << c.what;
    ASSERT_EQ(fast.exitStatus, 0) << c.what;

    const std::vector<Shown> expected = changes(reference);
    const std::vector<Shown> got = everyFlip(fast);
    ASSERT_EQ(got.size(), expected.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].hash, expected[i].hash) << c.what << ": picture " << i;
      EXPECT_DOUBLE_EQ(got[i].time, expected[i].time) << c.what << ": picture " << i;
    }
    // Only the drawing differs: the same game, the same sounds, the same rests.
    EXPECT_LT(2 * fast.flips, reference.flips) << c.what;
    EXPECT_EQ(fast.passes, reference.passes) << c.what;
    EXPECT_EQ(fast.effects, reference.effects) << c.what;
    EXPECT_EQ(fast.rests, reference.rests) << c.what;
    EXPECT_EQ(fastState.stats.score, referenceState.stats.score) << c.what;
    EXPECT_EQ(fastState.stats.level, referenceState.stats.level) << c.what;
    EXPECT_EQ(fastState.stats.level, c.finalLevel) << c.what;
    EXPECT_EQ(fastState.stats.lives, 1) << c.what << ": the game must end over";
  }
}

// Exposes, switches back into the window and resizes show the picture again
// at once: on the title, in play and on the game-over screen, whose frames
// each rest two seconds first.
TEST(ShownPicture, AnExposedWindowGetsItsPictureBackAtOnce) {
  struct Moment {
    const char *where;
    double time;
    int type;
  };
  const Moment moments[] = {
      {"title", 0.4, ALLEGRO_EVENT_DISPLAY_EXPOSE},
      {"title", 0.45, ALLEGRO_EVENT_DISPLAY_SWITCH_IN},
      {"play", 1.5, ALLEGRO_EVENT_DISPLAY_EXPOSE},
      {"play", 1.9, ALLEGRO_EVENT_DISPLAY_SWITCH_IN},
      {"the rest of a lost life", 6.0, ALLEGRO_EVENT_DISPLAY_EXPOSE},
      {"the rest of a lost life", 6.5, ALLEGRO_EVENT_DISPLAY_RESIZE},
      {"game over", 16.0, ALLEGRO_EVENT_DISPLAY_EXPOSE},
      {"game over", 17.5, ALLEGRO_EVENT_DISPLAY_SWITCH_IN},
  };
  Scenario c = fromTheTitle();
  Script exposed = c.script;
  for (const Moment &m : moments) {
    exposed.add(m.time, m.type);
  }
  GameState plainState{};
  const RunRecord plain = runScripted(drawnForReal(c.script, true), plainState);
  GameState exposedState{};
  const RunRecord run = runScripted(drawnForReal(exposed, true), exposedState);

  // Scripted inputs are taken in time order: the keys first, then the moments
  // at their places among them.
  std::vector<double> takenAt;
  {
    std::vector<ScriptedInput> inputs = exposed.inputs;
    std::stable_sort(
        inputs.begin(), inputs.end(),
        [](const ScriptedInput &a, const ScriptedInput &b) { return a.time < b.time; });
    for (size_t i = 0; i < inputs.size() && i < run.inputTakenAt.size(); ++i) {
      if (inputs[i].type == ALLEGRO_EVENT_DISPLAY_EXPOSE ||
          inputs[i].type == ALLEGRO_EVENT_DISPLAY_SWITCH_IN ||
          inputs[i].type == ALLEGRO_EVENT_DISPLAY_RESIZE) {
        takenAt.push_back(run.inputTakenAt[i]);
      }
    }
  }
  ASSERT_EQ(takenAt.size(), std::size(moments));

  // Every flip is either a picture of the plain run or the last one again,
  // and each moment brings one repeat at the time it is taken.
  const std::vector<Shown> plainShown = everyFlip(plain);
  const std::vector<Shown> got = everyFlip(run);
  size_t p = 0;
  std::vector<double> repeats;
  for (size_t i = 0; i < got.size(); ++i) {
    if (p < plainShown.size() && got[i].hash == plainShown[p].hash &&
        got[i].time == plainShown[p].time) {
      ++p;
      continue;
    }
    ASSERT_GT(i, 0u);
    EXPECT_EQ(got[i].hash, got[i - 1].hash) << "flip " << i << " is neither new nor a repeat";
    repeats.push_back(got[i].time);
  }
  EXPECT_EQ(p, plainShown.size());
  // The picture comes back at the moment the window asks, rests or not; a
  // moment during a rest is taken by the loop only after it, and brings one
  // more repeat then.
  std::vector<double> expected;
  for (size_t k = 0; k < std::size(moments); ++k) {
    expected.push_back(moments[k].time);
    if (takenAt[k] > moments[k].time) {
      expected.push_back(takenAt[k]);
    }
  }
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(repeats.size(), expected.size());
  for (size_t k = 0; k < repeats.size(); ++k) {
    EXPECT_DOUBLE_EQ(repeats[k], expected[k]) << "repeat " << k;
  }
}

// Without kept pictures the game draws call by call, exposes or not: no
// frame more, no frame less.
TEST(ShownPicture, WithoutKeptPicturesAnExposeChangesNothing) {
  Scenario c = fromTheTitle();
  Script exposed = c.script;
  // In play, between ticks: the title, drawn call by call, is shown on every pass
  // that finds the queue empty, and an expose would make one more.
  exposed.add(1.51, ALLEGRO_EVENT_DISPLAY_EXPOSE).add(1.91, ALLEGRO_EVENT_DISPLAY_SWITCH_IN);
  exposed.quitAt = 3.0;
  c.script.quitAt = 3.0;
  GameState a{};
  const RunRecord plain = runScripted(c.script, a);
  GameState b{};
  const RunRecord run = runScripted(exposed, b);
  ASSERT_EQ(plain.exitStatus, 0);
  ASSERT_GT(plain.flips, 100);
  EXPECT_EQ(run.flips, plain.flips);
  EXPECT_EQ(run.named("al_draw_bitmap").size(), plain.named("al_draw_bitmap").size());
}

} // namespace
