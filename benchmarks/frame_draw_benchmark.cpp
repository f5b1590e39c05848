// What one play frame costs on screen: the worst frame drawn and flipped, the
// same frame drawn call by call (no kept board layer), and a
// bare clear and flip, measured in turn in one run on one window; at a whole-
// number scale the window is that many times 700 x 530 and the picture fills it.
//   frame_draw_benchmark [frames] [scale]    (in the asset folder, under X)
#include "window_setup.h"
#include "worst_scene.h"

#include "arena/board.h"
#include "bullets/bullets.h"
#include "game/play_frame.h"
#include "present/balls.h"
#include "present/picture.h"
#include "present/window_fit.h"
#include "rival/movement.h"
#include "snake/food.h"
#include "snake/snake.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Figures {
  const char *what;
  std::vector<double> wallMs;
  double cpuMs = 0;
};

GameState scene{};
GameState live{};

void bareFrame() {
  al_clear_to_color(al_map_rgb(0, 0, 0));
  al_flip_display();
}

void resetScene() {
  const BoardLayer kept = live.boardLayer;
  const WindowFit fit = live.fit;
  live = scene;
  live.boardLayer = kept;
  live.fit = fit;
  setWorstSceneGlobals();
}

// The game's own frame: logic, the kept board layer, the flip.
void gameFrame() {
  resetScene();
  runPlayFrame(live);
}

// The same picture drawn call by call, without the kept layer or sprites.
void referenceFrame() {
  resetScene();
  const BallSprites sprites = ballSprites;
  ballSprites = BallSprites{};
  GameState &s = live;
  drawBoard(s.barrierLayout, s.boardFonts, &s.stats, s.stats.level, s.barriers);
  drawSnake(s.snake, s.stats, s.barriers, s.rivalBody, s.rival);
  drawRival(s.rival, s.rivalBody);
  moveBullets(s.bullets);
  drawFood(s.food);
  drawBullets(s.bullets);
  al_flip_display();
  al_clear_to_color(al_map_rgb(0, 0, 0));
  ballSprites = sprites;
}

void measure(Figures &f, void (*frame)(), int frames) {
  const double cpuBefore = processCpuSeconds();
  for (int i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    const auto end = std::chrono::steady_clock::now();
    f.wallMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  f.cpuMs += (processCpuSeconds() - cpuBefore) * 1000.0;
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

} // namespace

int main(int argc, char **argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
  const int scale = argc > 2 ? std::atoi(argv[2]) : 1;
  if (!openBenchmarkWindow(live)) {
    return 1;
  }
  if (scale > 1) {
    if (!al_resize_display(live.display, windowWidth * scale, windowHeight * scale)) {
      std::fprintf(stderr, "benchmark: cannot make the window %dx bigger\n", scale);
      return 1;
    }
    fitPictureToWindow(live);
  }
  buildWorstScene(scene);
  choosePictureMode(scene, createBallSprites()); // as the game chooses it
  scene.display = live.display;
  scene.boardFonts = live.boardFonts;
  scene.bannerFont = live.bannerFont;

  Figures bare{"bare clear + flip", {}, 0};
  Figures reference{"worst frame, drawn call by call", {}, 0};
  Figures game{"worst frame, as the game draws it", {}, 0};
  // In rounds, so a slow spell of the machine hits all three alike.
  for (int round = 0; round < 10; ++round) {
    measure(bare, bareFrame, frames / 10);
    measure(reference, referenceFrame, frames / 10);
    measure(game, gameFrame, frames / 10);
  }
  const double bareMean = percentile(bare.wallMs, 0.5);
  std::printf("%-36s %9s %9s %9s %11s %9s\n", "frame", "p50 ms", "p99 ms", "max ms", "CPU ms/frm",
              "x bare");
  for (const Figures *f : {&bare, &reference, &game}) {
    const double n = static_cast<double>(f->wallMs.size());
    std::printf("%-36s %9.3f %9.3f %9.3f %11.3f %9.2f\n", f->what, percentile(f->wallMs, 0.5),
                percentile(f->wallMs, 0.99), percentile(f->wallMs, 1.0), f->cpuMs / n,
                percentile(f->wallMs, 0.5) / bareMean);
  }
  std::printf("(%d frames each, %d x %d, the picture at %dx; LP_NUM_THREADS=%s)\n", frames,
              al_get_display_width(live.display), al_get_display_height(live.display), scale,
              std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "unset");
  return 0;
}
