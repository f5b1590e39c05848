// The play frame's logic without drawing, and the two searches that draw
// random numbers until they succeed: the rival's placement and the food's.
#include "worst_scene.h"

#include "arena/barriers.h"
#include "game/play_frame.h"
#include "rival/spawn.h"
#include "snake/food.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

GameState &worst() {
  static GameState scene{};
  static bool built = false;
  if (!built) {
    buildWorstScene(scene);
    built = true;
  }
  return scene;
}

void PlayFrameLogic(benchmark::State &bench) {
  GameState s{};
  for (auto _ : bench) {
    const BoardLayer kept = s.boardLayer;
    s = worst();
    s.boardLayer = kept;
    setWorstSceneGlobals();
    runPlayFrame(s);
    benchmark::DoNotOptimize(s.stats.score);
  }
}
BENCHMARK(PlayFrameLogic);

// A snake of 20 parts (a multiple of 4) at level 10 spread over the rows and
// columns where the rival could go: most placements fail.
void fillSpawnScene(GameState &s) {
  s = worst();
  s.rival = Rival{false, headingRight, rivalLength, true};
  s.stats.length = 20;
  for (int i = 0; i < 20; ++i) {
    s.snake[i] = {cellX(15 + (i % 15)), cellY(i % 10), 0};
  }
  s.snake[0] = {cellX(1), cellY(1), 0};
  s.food.x = cellX(1);
  s.food.y = cellY(12);
}

void SpawnAttemptCrowded(benchmark::State &bench) {
  GameState scene{};
  fillSpawnScene(scene);
  std::srand(7);
  for (auto _ : bench) {
    GameState s = scene;
    rivalSpawnEnabled = true;
    trySpawnRival(s.stats, s.food, s.snake, s.barriers, s.rival, s.rivalBody, s.spawnRegion);
    benchmark::DoNotOptimize(s.rival.active);
  }
}
BENCHMARK(SpawnAttemptCrowded);

// No placement can pass: the attempt must give up at once.
void SpawnAttemptHopeless(benchmark::State &bench) {
  GameState scene{};
  fillSpawnScene(scene);
  scene.stats.length = 20;
  // The region chosen is the top right; fill its every row.
  for (int i = 0; i < 20; ++i) {
    scene.snake[i] = {cellX(20 + (i % 2)), cellY(i / 2), 0};
  }
  scene.snake[0] = {cellX(1), cellY(1), 0};
  std::srand(7);
  for (auto _ : bench) {
    GameState s = scene;
    rivalSpawnEnabled = true;
    trySpawnRival(s.stats, s.food, s.snake, s.barriers, s.rival, s.rivalBody, s.spawnRegion);
    benchmark::DoNotOptimize(s.rival.active);
  }
}
BENCHMARK(SpawnAttemptHopeless);

// A 21-part snake over 19 rows and 21 columns leaves few cells for the food.
void RelocateFoodCrowded(benchmark::State &bench) {
  GameState s = worst();
  for (int i = 0; i < 21; ++i) {
    s.snake[i] = {cellX(i), cellY(i < 19 ? i : 0), 0};
  }
  std::srand(11);
  for (auto _ : bench) {
    relocateFood(s.food, s.snake, s.stats, s.barriers);
    benchmark::DoNotOptimize(s.food.x);
  }
}
BENCHMARK(RelocateFoodCrowded);

// Every row holds a part: no cell can pass, and the fallback decides.
void RelocateFoodNoCellPasses(benchmark::State &bench) {
  GameState s = worst();
  for (int i = 0; i < 21; ++i) {
    s.snake[i] = {cellX(i % 3), cellY(i % 20), 0};
  }
  std::srand(11);
  for (auto _ : bench) {
    relocateFood(s.food, s.snake, s.stats, s.barriers);
    benchmark::DoNotOptimize(s.food.x);
  }
}
BENCHMARK(RelocateFoodNoCellPasses);

} // namespace

int main(int argc, char **argv) {
  // Memory bitmaps only: no window is needed when nothing is drawn.
  al_install_system(ALLEGRO_VERSION_INT, nullptr);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
