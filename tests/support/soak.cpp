/*
 * Builds a random script from a seed, plays it through the real game and adds what happened to
 * running totals. The per-pass callback checks the invariants, follows level, length and rivals,
 * and in steered runs then lets the planner play. Totals that need the finished run are added
 * after it returns. The figures are only ever added to or raised, so one SoakFigures can gather
 * many scripts before describe prints it.
 */
#include "soak.h"

#include "arena/barriers.h"
#include "invariants.h"
#include "planner.h"
#include "scripted_run.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace {

const int arrows[] = {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_UP, ALLEGRO_KEY_DOWN};

// Random input over the whole script: arrows, SPACE, ENTER, ESC only at the
// very end, other keys and event kinds, and storms of many events at once.
void addRandomInput(Script &script, std::mt19937 &random, double seconds, bool steered) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // Four scripts in five press ENTER between 0.1 and 2.1 s; the others press it anywhere in the
  // run, so some spend long on the title screen.
  const double enterAt = unit(random) < 0.8 ? 0.1 + 2.0 * unit(random) : seconds * unit(random);
  script.press(enterAt, ALLEGRO_KEY_ENTER).release(enterAt + 0.05, ALLEGRO_KEY_ENTER);
  // Steered scripts get sparse noise; random ones get a key every so often.
  const double meanGap = steered ? 20.0 : 0.4;
  std::exponential_distribution<double> gap(1.0 / meanGap);
  // Exponential gaps make the events bunch and thin out at random: about 150 a minute with a mean
  // of 0.4 s, about 3 with 20 s.
  for (double t = gap(random); t < seconds; t += gap(random)) {
    const double roll = unit(random);
    if (roll < 0.45) {
      const int arrow = arrows[random() % 4];
      const double held = 0.01 + 0.5 * unit(random);
      script.press(t, arrow).release(t + held, arrow);
    } else if (roll < 0.6) {
      script.tap(t, ALLEGRO_KEY_SPACE);
    } else if (roll < 0.65) {
      script.tap(t, ALLEGRO_KEY_ENTER);
    } else if (roll < 0.8) {
      // The sum gives 1 to ALLEGRO_KEY_MAX - 1. ESC is dropped here because the script keeps its
      // single press for the end.
      const int key = 1 + static_cast<int>(random() % (ALLEGRO_KEY_MAX - 1));
      if (key != ALLEGRO_KEY_ESCAPE) {
        script.add(t, ALLEGRO_EVENT_KEY_DOWN, key).add(t, ALLEGRO_EVENT_KEY_CHAR, key);
        script.add(t + 0.05, ALLEGRO_EVENT_KEY_UP, key);
      }
    } else if (roll < 0.9) {
      // Display and mouse events the game does not handle.
      const int kinds[] = {ALLEGRO_EVENT_DISPLAY_EXPOSE, ALLEGRO_EVENT_DISPLAY_SWITCH_IN,
                           ALLEGRO_EVENT_DISPLAY_SWITCH_OUT, ALLEGRO_EVENT_MOUSE_AXES,
                           ALLEGRO_EVENT_JOYSTICK_AXIS};
      script.add(t, kinds[random() % 5]);
    } else {
      // A storm: a key repeating fast, many events in one tick.
      const int n = 20 + static_cast<int>(random() % 400);
      const int key = unit(random) < 0.5 ? arrows[random() % 4] : ALLEGRO_KEY_SPACE;
      // Each turn adds two events at the same time t, so n of 20 to 419 gives 40 to 838 of them.
      // An odd n ends on a key down with no key up after it.
      for (int i = 0; i < n; ++i) {
        script.add(t, i % 2 == 0 ? ALLEGRO_EVENT_KEY_DOWN : ALLEGRO_EVENT_KEY_UP, key);
        script.add(t, ALLEGRO_EVENT_KEY_CHAR, key);
      }
    }
  }
  script.press(seconds, ALLEGRO_KEY_ESCAPE);
}

} // namespace

void runSoakScript(const SoakScript &soak, SoakFigures &figures) {
  // This one generator feeds the script first and the start level after it, so adding or removing
  // a draw changes what follows for the same seed.
  std::mt19937 random(soak.seed);
  const double seconds = soak.minutes * 60.0;
  Script script;
  script.seed = soak.seed;
  script.recordCalls = false;
  script.realDrawing = soak.realDrawing;
  // The ESC press comes at `seconds`; the close event 30 s later ends a run that is still going.
  script.quitAt = seconds + 30.0;
  addRandomInput(script, random, seconds, soak.steered);

  // Some steered games start late in the ladder, to reach the levels beyond 10.
  const int startLevel = soak.steered && random() % 3 == 0 ? 8 + static_cast<int>(random() % 3) : 1;
  InvariantChecker checker;
  Planner planner;
  bool rivalWasActive = false;
  std::string name = (soak.steered ? "steered seed " : "random seed ") + std::to_string(soak.seed);
  if (startLevel != 1) {
    // The barriers are rebuilt along with the level, since the layout depends on it.
    script.onStart = [startLevel](GameState &s, const PassView &) {
      s.stats.level = startLevel;
      buildBarriers(s.barrierLayout, startLevel, s.barriers);
    };
  }
  script.onPass = [&](GameState &s, const PassView &view) {
    // The check comes before the planner's turn, so it sees the state as the pass left it.
    checker.check(s, view.record->effects, view.passes);
    figures.highestLevel = std::max(figures.highestLevel, static_cast<int>(s.stats.level));
    figures.longestSnake = std::max(figures.longestSnake, static_cast<int>(s.stats.length));
    // Only the change from inactive to active counts, so a rival that lives for many passes is
    // counted once.
    if (s.rival.active && !rivalWasActive) {
      figures.rivalsSeen += 1;
    }
    rivalWasActive = s.rival.active;
    if (soak.steered) {
      planner.play(s);
    }
  };
  GameState state{};
  const RunRecord run = runScripted(script, state);

  figures.scripts += 1;
  figures.virtualSeconds += run.endTime;
  figures.passes += run.passes;
  figures.frames += run.flips;
  figures.framesMade += run.playFrames;
  figures.worstPassSeconds = std::max(figures.worstPassSeconds, run.worstPassSeconds);
  figures.kills += state.stats.murdered;
  figures.gameOvers += state.stats.lives == 1 ? 1 : 0;
  for (const std::string &b : checker.breaks) {
    figures.breaks.push_back(name + ", " + b);
    // The size is tested after the push, so once the list is past 50 each further script with
    // breaks still adds its first one and is named.
    if (figures.breaks.size() > 50) {
      break;
    }
  }
  if (run.exitStatus != 0) {
    figures.exitStatuses.push_back(run.exitStatus);
    figures.breaks.push_back(name + ": exit status " + std::to_string(run.exitStatus));
  }
}

// Times are converted for reading: 7200 virtual seconds print as 2 hours. Breaks appear only as a
// count, their texts staying in the figures.
std::string describe(const SoakFigures &f) {
  std::ostringstream out;
  out << "scripts            " << f.scripts << "\n"
      << "virtual hours      " << f.virtualSeconds / 3600.0 << "\n"
      << "passes             " << f.passes << "\n"
      << "frames shown       " << f.frames << "\n"
      << "play frames made   " << f.framesMade << "\n"
      << "worst pass (ms)    " << f.worstPassSeconds * 1000.0 << "\n"
      << "highest level      " << f.highestLevel << "\n"
      << "longest snake      " << f.longestSnake << "\n"
      << "rivals spawned     " << f.rivalsSeen << "\n"
      << "rivals shot        " << f.kills << "\n"
      << "games ended over   " << f.gameOvers << "\n"
      << "invariant breaks   " << f.breaks.size() << "\n";
  return out.str();
}
