// The sound table drives loading, teardown and the tests' names for the
// sounds: each sound once in it, and each loaded and released by a real run.
#include "asset_list.h"
#include "core/sound.h"
#include "program_state.h"
#include "scripted_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// Repeats collapse in a set, so a set as large as the table proves that its values differ. File
// names are left out of this, because the two rattles share one.
TEST(SoundTable, NamesHandlesAndLoopsAreEachOnceAndEveryFileIsAnAsset) {
  std::set<std::string> names;
  std::set<ALLEGRO_SAMPLE **> handles;
  // A vector, unlike the two sets, because the order of the loops is compared too.
  std::vector<ALLEGRO_SAMPLE_INSTANCE **> loops;
  for (const SoundFile &sound : soundFiles) {
    names.insert(sound.name);
    handles.insert(sound.sample);
    EXPECT_GT(std::string(sound.purpose).size(), 0u) << sound.name;
    if (sound.loop != nullptr) {
      loops.push_back(sound.loop);
    }
    // Compares the text, as equal names in the two tables need not be the same pointer.
    EXPECT_NE(std::find_if(std::begin(gameAssets), std::end(gameAssets),
                           [&](const char *asset) { return std::string(asset) == sound.fileName; }),
              std::end(gameAssets))
        << sound.fileName << " is not in the asset list";
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(soundFileCount));
  EXPECT_EQ(handles.size(), static_cast<size_t>(soundFileCount));
  // The theme's loop is made before the soundtrack's.
  EXPECT_EQ(loops, (std::vector<ALLEGRO_SAMPLE_INSTANCE **>{&themeInstance, &soundtrackInstance}));
}

// Through the real start-up and teardown: every handle loaded while the game
// runs, the two rattles apart, the names found, and nothing left afterwards.
TEST(SoundTable, StartUpLoadsEverySoundAndTeardownReleasesIt) {
  ProgramStateGuard guard;
  GameState state{};
  Script script;
  // Long enough for a first pass, which is all the checks need; `seen` is tested afterwards in
  // case no pass came.
  script.quitAt = 0.1;
  bool seen = false;
  script.onPass = [&](GameState &, const PassView &) {
    if (seen) {
      return;
    }
    // Set before the checks: a failing ASSERT leaves only this lambda, and the next pass would
    // otherwise repeat the failure.
    seen = true;
    for (const SoundFile &sound : soundFiles) {
      ASSERT_NE(*sound.sample, nullptr) << sound.name;
      EXPECT_STREQ(soundName(*sound.sample), sound.name);
      if (sound.loop != nullptr) {
        EXPECT_NE(*sound.loop, nullptr) << sound.name;
      }
    }
    // Both come from one file but are released separately, so a shared sample would be released
    // twice.
    EXPECT_NE(rattleSample, rivalRattleSample);
  };
  const RunRecord run = runScripted(script, state);
  EXPECT_TRUE(seen);
  EXPECT_EQ(run.exitStatus, 0);
  for (const SoundFile &sound : soundFiles) {
    // Releasing is not enough: the handle must also be cleared, or it would point at a freed
    // sample.
    EXPECT_EQ(*sound.sample, nullptr) << sound.name;
    if (sound.loop != nullptr) {
      EXPECT_EQ(*sound.loop, nullptr) << sound.name;
    }
  }
  // Every handle is null by now, so a lookup that merely compared handles would take null for the
  // first sound.
  EXPECT_STREQ(soundName(nullptr), "unknown");
}
