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

// A waiting rival, the player's length a multiple of 4, the head top left
// and the food bottom left: the rival goes bottom right, heading right, where
// walls of barriers in columns 17-18, 22-23 and 27-28 leave no room but in
// the rows they do not reach.
void fillSpawnScene(GameState &s, int blockedRows) {
  s = worst();
  s.rival = Rival{false, headingRight, rivalLength, true};
  s.stats.length = 20;
  s.snake[0] = {cellX(1), cellY(1), 0};
  s.food.x = cellX(1);
  s.food.y = cellY(12);
  int n = 0;
  for (int col : {17, 22, 27}) {
    for (int row = 10; row < 10 + blockedRows; row += 2) {
      s.barriers[n++] = {cellX(col), cellY(row), 0};
    }
  }
  s.barriers[0].count = n;
}

// Spawn attempts on copies of a scene; the share of them that placed a rival
// is reported beside the time.
void timeSpawnAttempts(benchmark::State &bench, const GameState &scene) {
  std::srand(7);
  long spawned = 0;
  for (auto _ : bench) {
    GameState s = scene;
    rivalSpawnEnabled = true;
    trySpawnRival(s.stats, s.food, s.snake, s.barriers, s.rival, s.rivalBody, s.spawnRegion);
    spawned += s.rival.active ? 1 : 0;
    benchmark::DoNotOptimize(s.rival.active);
  }
  bench.counters["spawned"] =
      static_cast<double>(spawned) / static_cast<double>(bench.iterations());
}

// Only the bottom two rows of the region leave room: most placements fail.
void SpawnAttemptCrowded(benchmark::State &bench) {
  GameState scene{};
  fillSpawnScene(scene, 8);
  timeSpawnAttempts(bench, scene);
}
BENCHMARK(SpawnAttemptCrowded);

// No placement can pass: the attempt gives up at once.
void SpawnAttemptHopeless(benchmark::State &bench) {
  GameState scene{};
  fillSpawnScene(scene, 10);
  timeSpawnAttempts(bench, scene);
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
  al_set_target_bitmap(al_create_bitmap(windowWidth, windowHeight));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
