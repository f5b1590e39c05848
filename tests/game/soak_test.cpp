// A short, seeded slice of the soak: random and steered play with the game's
// invariants checked after every pass. The long soak is the rivalsnake_soak
// program.
#include "soak.h"

#include <gtest/gtest.h>

namespace {

TEST(Soak, RandomKeysNeverBreakTheGame) {
  SoakFigures figures;
  for (unsigned int seed = 1; seed <= 8; ++seed) {
    runSoakScript(SoakScript{seed, false, 3.0}, figures);
  }
  for (const std::string &b : figures.breaks) {
    ADD_FAILURE() << b;
  }
  EXPECT_GT(figures.passes, 8 * 3 * 60 * 100);
  std::printf("%s", describe(figures).c_str());
}

TEST(Soak, SteeredPlayReachesLongSnakesRivalsAndHighLevels) {
  SoakFigures figures;
  for (unsigned int seed = 100; seed < 106; ++seed) {
    runSoakScript(SoakScript{seed, true, 6.0}, figures);
  }
  for (const std::string &b : figures.breaks) {
    ADD_FAILURE() << b;
  }
  std::printf("%s", describe(figures).c_str());
  // The planner must actually take the game where random keys never go.
  EXPECT_GE(figures.longestSnake, 15);
  EXPECT_GT(figures.rivalsSeen, 3);
  EXPECT_GE(figures.highestLevel, 11);
}

TEST(Soak, PlayDrawnForRealKeepsItsPromisesToo) {
  SoakFigures figures;
  runSoakScript(SoakScript{7, true, 1.0, true}, figures);
  runSoakScript(SoakScript{8, false, 1.0, true}, figures);
  for (const std::string &b : figures.breaks) {
    ADD_FAILURE() << b;
  }
  // Unchanged frames are not shown, so the frames made are what counts here.
  EXPECT_GT(figures.framesMade, 3000);
  EXPECT_GT(figures.frames, 0);
}

} // namespace
