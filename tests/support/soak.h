// Soak runs: seeded random scripts, and steered play, through the real game
// with the invariants checked after every pass.
#pragma once

#include <string>
#include <vector>

struct SoakScript {
  unsigned int seed; // decides everything about the script
  bool steered;      // a planner plays; random keys are thrown in as well
  double minutes;    // virtual minutes before the window is closed
  // Drawn for real, through the kept board picture and the ball sprites.
  bool realDrawing = false;
};

struct SoakFigures {
  long scripts = 0;
  double virtualSeconds = 0;
  long passes = 0;
  long frames = 0;     // frames shown
  long framesMade = 0; // play frames run, shown or not (an unchanged one is not shown)
  double worstPassSeconds = 0;
  int highestLevel = 0;
  int longestSnake = 0;
  long kills = 0;
  long rivalsSeen = 0;
  long gameOvers = 0;
  std::vector<std::string> breaks; // invariant breaks, each naming its script
  std::vector<int> exitStatuses;   // any status other than 0
};

// Runs one script and adds its figures.
void runSoakScript(const SoakScript &script, SoakFigures &figures);

// The figures as a small table.
std::string describe(const SoakFigures &figures);
