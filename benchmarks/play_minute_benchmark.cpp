// The real play frame at 60 frames a second on the busiest scene, for a
// minute (or as many seconds as asked): CPU-seconds per minute of the whole
// process (the renderer's threads included) and the frame times.
//   play_minute_benchmark [seconds]      (in the asset folder, under X)
// The scene is laid anew before every frame, with the bullets a little
// further on each time, so every frame shows a new picture.
#include "window_setup.h"
#include "worst_scene.h"

#include "game/play_frame.h"
#include "present/balls.h"
#include "present/picture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {} // namespace

int main(int argc, char **argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
  GameState live{};
  if (!openBenchmarkWindow(live)) {
    return 1;
  }
  GameState scene{};
  buildWorstScene(scene);
  scene.display = live.display;
  scene.boardFonts = live.boardFonts;
  scene.bannerFont = live.bannerFont;
  choosePictureMode(scene, createBallSprites()); // as the game chooses it

  ALLEGRO_EVENT_QUEUE *queue = al_create_event_queue();
  ALLEGRO_TIMER *timer = al_create_timer(tickPeriod);
  al_register_event_source(queue, al_get_timer_event_source(timer));
  scene.eventQueue = queue;

  std::vector<double> frameMs;
  const auto start = std::chrono::steady_clock::now();
  const double cpuBefore = processCpuSeconds();
  al_start_timer(timer);
  long frame = 0;
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
         seconds) {
    ALLEGRO_EVENT event;
    al_wait_for_event(queue, &event);
    if (!al_is_event_queue_empty(queue)) {
      continue; // like the game: a frame only once the queue has caught up
    }
    const auto frameStart = std::chrono::steady_clock::now();
    const BoardLayer kept = live.boardLayer;
    live = scene;
    live.boardLayer = kept;
    for (Bullet &b : live.bullets) {
      b.y -= static_cast<int32_t>(10 * (frame % 30));
    }
    setWorstSceneGlobals();
    runPlayFrame(live);
    ++frame;
    frameMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart)
            .count());
  }
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = processCpuSeconds() - cpuBefore;
  std::sort(frameMs.begin(), frameMs.end());
  const auto at = [&](double p) {
    return frameMs[static_cast<size_t>(p * static_cast<double>(frameMs.size() - 1))];
  };
  const long slow =
      std::count_if(frameMs.begin(), frameMs.end(), [](double ms) { return ms > 20; });
  std::printf("%-28s %s\n", "LP_NUM_THREADS",
              std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "unset");
  std::printf("%-28s %.1f s, %ld frames (%.1f a second)\n", "ran", elapsed, frame,
              static_cast<double>(frame) / elapsed);
  std::printf("%-28s %.2f\n", "CPU-seconds per minute", cpu * 60.0 / elapsed);
  std::printf("%-28s %.3f / %.3f / %.3f ms\n", "frame time p50 / p99 / max", at(0.5), at(0.99),
              at(1.0));
  std::printf("%-28s %ld\n", "frames over 20 ms", slow);
  return 0;
}
