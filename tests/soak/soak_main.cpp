// The long soak: thousands of seeded scripts of random and steered play
// through the real game, with the invariants checked after every pass.
//   rivalsnake_soak [scripts] [longest minutes] [first seed]
// Run it in the asset folder under an X server; it prints its figures and
// exits 1 on any invariant break or unexpected exit status.
#include "soak.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <unistd.h>

namespace {

volatile unsigned int currentSeed = 0;

// An endless frame never comes back to the driver: say which script it was.
void onWatchdog(int) {
  char line[96];
  const int n = std::snprintf(line, sizeof line, "soak: script with seed %u hung\n", currentSeed);
  if (n > 0) {
    (void)!write(2, line, static_cast<size_t>(n));
  }
  std::_Exit(2);
}

} // namespace

int main(int argc, char **argv) {
  const long scripts = argc > 1 ? std::atol(argv[1]) : 2000;
  const double longest = argc > 2 ? std::atof(argv[2]) : 30.0;
  const unsigned int firstSeed = argc > 3 ? static_cast<unsigned int>(std::atol(argv[3])) : 1000;
  std::signal(SIGALRM, onWatchdog);

  std::mt19937 lengths(firstSeed);
  std::uniform_real_distribution<double> minutes(1.0, longest);
  SoakFigures figures;
  for (long i = 0; i < scripts; ++i) {
    const unsigned int seed = firstSeed + static_cast<unsigned int>(i);
    // Every third script is steered; now and then one runs for hours.
    const bool steered = i % 3 == 0;
    const double length = i % 97 == 0 ? 120.0 + minutes(lengths) * 4.0 : minutes(lengths);
    // Now and then a short one drawn for real, through the kept board picture
    // and the ball sprites, as a player's game is.
    const bool real = i % 50 == 25;
    currentSeed = seed;
    alarm(static_cast<unsigned int>(120 + length * 10));
    runSoakScript(SoakScript{seed, steered, real ? 2.0 : length, real}, figures);
    alarm(0);
    if ((i + 1) % 100 == 0) {
      std::fprintf(stderr, "soak: %ld scripts, %.1f virtual hours\n", i + 1,
                   figures.virtualSeconds / 3600.0);
    }
  }
  std::printf("%s", describe(figures).c_str());
  for (const std::string &b : figures.breaks) {
    std::printf("BREAK %s\n", b.c_str());
  }
  return figures.breaks.empty() ? 0 : 1;
}
