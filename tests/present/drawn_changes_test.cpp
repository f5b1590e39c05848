// On a screen that keeps the shown frame's pixels (a browser's canvas), a
// changed frame draws only where it changed: the board's kept picture under
// every ball that moved, came or went, and the head-up bar when its numbers
// changed, then the balls there. Each frame so drawn must be, pixel for pixel,
// the frame drawn whole, at every flip of a real game: played twice on a real
// window whose flips keep its pixels, once drawing changes only and once
// drawing every changed frame whole.
#include "arena/barriers.h"
#include "arena/board_layer.h"
#include "present/balls.h"
#include "present/picture.h"
#include "real_window_fixture.h"
#include "scripted_run.h"
#include "situations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

Script onAKeptScreen(const Script &base, bool changesOnly) {
  Script s = base;
  s.realDrawing = true;
  s.recordCalls = true; // to count the frames drawn whole
  s.captureHashesOnly = true;
  s.screenKeepsPicture = true;
  const int area[4] = {0, 0, windowWidth, windowHeight};
  std::copy(area, area + 4, s.captureArea);
  const auto inner = s.onPass;
  s.onPass = [inner, changesOnly](GameState &g, const PassView &view) {
    g.picture.changesOnly = changesOnly;
    if (inner) {
      inner(g, view);
    }
  };
  return s;
}

// A frame drawn whole fills the field's inside white, once.
long wholeFrames(const RunRecord &run) {
  long n = 0;
  for (const LibraryCall &call : run.named("al_draw_filled_rectangle")) {
    n += call.args == std::vector<float>{52, 82, 648, 478} ? 1 : 0;
  }
  return n;
}

struct Scenario {
  std::string what;
  Script script;
};

// From the title: a turn, a meal (the score and the energy bar change), a
// rival that crosses the field, a volley of shots at it, lost lives with
// their rests, and game over.
Scenario aVolleyAtTheRival() {
  Scenario c{"shots at the rival, a meal, lives lost, game over", Script{}};
  Script &s = c.script;
  s.seed = 4;
  s.tap(0.5, keyEnter);
  for (double t = 1.2; t < 7.0; t += 0.25) {
    s.tap(t, keySpace);
  }
  s.hold(1.0, 1.2, keyRight);
  s.quitAt = 22.0;
  s.onStart = [](GameState &g, const PassView &) { putMealAndARivalAhead(g); };
  return c;
}

// A snake of 21 parts at level 10 eats its way to level 11, where the board
// goes: frames over a board that changed beyond its head-up bar, and frames
// with no board at all, are drawn whole; then game over.
Scenario pastLevelTen() {
  Scenario c{"level 10 to 11, then game over", Script{}};
  Script &s = c.script;
  s.seed = 4;
  s.tap(0.3, keyEnter);
  s.quitAt = 12.0;
  s.onStart = [](GameState &g, const PassView &) { putMealBeforeLevelEleven(g); };
  return c;
}

// The player's snake held still across the rival's way while the rival
// hunts the food past it and bites it, and shots fly over both.
Scenario theRivalOverTheSnake() {
  Scenario c{"the rival crossing and biting a snake held still", Script{}};
  Script &s = c.script;
  s.seed = 7;
  s.tap(0.5, keyEnter);
  for (double t = 1.5; t < 5.0; t += 0.5) {
    s.tap(t, keySpace);
  }
  s.quitAt = 9.0;
  s.onStart = [](GameState &g, const PassView &) {
    g.stats.length = 9;
    for (int i = 0; i < 9; ++i) {
      g.snake[i] = {cellX(14 - i), cellY(8), i == 0 ? headingRight : 0};
    }
    holdPlayer(g);
    putFood(g, 10, 14);
    putRival(g, headingDown, {{cellX(10), cellY(3)}, {cellX(10), cellY(2)}, {cellX(10), cellY(1)}});
  };
  return c;
}

TEST(DrawnChanges, EveryFrameIsTheFrameDrawnWhole) {
  long wholeInPart = 0;
  long wholeInWhole = 0;
  for (const Scenario &c : {aVolleyAtTheRival(), pastLevelTen(), theRivalOverTheSnake()}) {
    GameState wholeState{};
    const RunRecord whole = runScripted(onAKeptScreen(c.script, false), wholeState);
    GameState partState{};
    const RunRecord part = runScripted(onAKeptScreen(c.script, true), partState);
    ASSERT_EQ(whole.exitStatus, 0) << c.what;
    ASSERT_EQ(part.exitStatus, 0) << c.what;

    ASSERT_EQ(part.captures.size(), whole.captures.size()) << c.what;
    ASSERT_GT(whole.captures.size(), 20u) << c.what;
    for (size_t i = 0; i < part.captures.size(); ++i) {
      EXPECT_EQ(part.captures[i].hash, whole.captures[i].hash)
          << c.what << ": frame " << i << " at " << part.captures[i].time << " s";
      EXPECT_DOUBLE_EQ(part.captures[i].time, whole.captures[i].time) << c.what;
    }
    // The same game: the same passes, sounds and rests.
    EXPECT_EQ(part.passes, whole.passes) << c.what;
    EXPECT_EQ(part.effects, whole.effects) << c.what;
    EXPECT_EQ(part.rests, whole.rests) << c.what;
    EXPECT_EQ(partState.stats.score, wholeState.stats.score) << c.what;
    EXPECT_LT(wholeFrames(part), wholeFrames(whole)) << c.what;
    wholeInPart += wholeFrames(part);
    wholeInWhole += wholeFrames(whole);
  }
  // Most changed frames of play drew their changes alone.
  EXPECT_LT(4 * wholeInPart, wholeInWhole) << wholeInPart << " of " << wholeInWhole;
}

// Frames made by hand through the stages' calls, at the picture's own size
// and at 2 x with an offset, each drawn on a screen that keeps its pixels
// (a bitmap) by one state drawing changes only and by one drawing whole:
// balls overlapping in one order and then the other, a ball drawn twice over
// itself and then once, balls reaching into the head-up bar as its numbers
// change, past the field's edge, a level with other barriers, the game-over
// text and the title between boards.
class DrawnChangesByHand : public RealWindowTest {
protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    ASSERT_TRUE(createBallSprites());
    title = al_create_bitmap(windowWidth, windowHeight);
    ASSERT_NE(title, nullptr);
    al_set_target_bitmap(title);
    al_clear_to_color(al_map_rgb(20, 60, 140));
    for (GameState *g : {&part, &whole}) {
      g->display = display;
      g->boardFonts = game.boardFonts;
      g->bannerFont = game.bannerFont;
      g->introImage = title;
      fillBarrierLayout(g->barrierLayout);
    }
    // As in the game, the state that draws changes alone keeps its board in
    // the sprites' sheet, so both are copied in one batch.
    part.boardLayer.room = ballSprites.boardRoom;
  }

  void TearDown() override {
    if (display != nullptr) {
      al_set_target_backbuffer(display);
      destroyBallSprites();
      for (GameState *g : {&part, &whole}) {
        destroyBoardLayer(g->boardLayer);
      }
      for (ALLEGRO_BITMAP *b : {title, partScreen, wholeScreen}) {
        if (b != nullptr) {
          al_destroy_bitmap(b);
        }
      }
    }
    RealWindowTest::TearDown();
  }

  // Both screens at `scale`, the picture `offset` pixels in, as the window's
  // fit sets a window up.
  void useScreens(int scale, int offset) {
    for (ALLEGRO_BITMAP *b : {partScreen, wholeScreen}) {
      if (b != nullptr) {
        al_destroy_bitmap(b);
      }
    }
    const int w = windowWidth * scale + 2 * offset;
    const int h = windowHeight * scale + 2 * offset;
    partScreen = al_create_bitmap(w, h);
    wholeScreen = al_create_bitmap(w, h);
    ASSERT_TRUE(partScreen != nullptr && wholeScreen != nullptr);
    for (GameState *g : {&part, &whole}) {
      choosePictureMode(*g, true);
      g->picture.changesOnly = g == &part;
      g->fit = WindowFit{scale, offset, offset, 1.0f, nullptr, 0};
      ALLEGRO_BITMAP *screen = g == &part ? partScreen : wholeScreen;
      al_set_target_bitmap(screen);
      al_clear_to_color(al_map_rgb(0, 0, 0));
      ALLEGRO_TRANSFORM t;
      al_identity_transform(&t);
      al_scale_transform(&t, static_cast<float>(scale), static_cast<float>(scale));
      al_translate_transform(&t, static_cast<float>(offset), static_cast<float>(offset));
      al_use_transform(&t);
      al_set_clipping_rectangle(offset, offset, windowWidth * scale, windowHeight * scale);
    }
  }

  struct Ball {
    int x;
    int y;
    char kind; // 'y' snake, 'h' red head, 'r' rival, 'd' bullet dot
  };
  struct Frame {
    const char *what;
    int level; // 0: the title
    int score;
    int length;
    std::vector<Ball> balls;
    bool gameOver;
  };

  static void makeFrame(GameState &g, const Frame &f) {
    g.stats = PlayerStats{3, f.score, f.length, f.level, 0, 0};
    if (f.level == 0) {
      noteTitle(g);
    } else {
      noteBoard(g, f.level);
    }
    FramePicture *balls = beginBalls(g);
    for (const Ball &b : f.balls) {
      if (b.kind == 'd') {
        drawBulletDot(b.x, b.y, balls);
      } else {
        drawBall(b.x, b.y,
                 b.kind == 'y'   ? snakeYellow()
                 : b.kind == 'h' ? headRed()
                                 : rivalRed(),
                 balls);
      }
    }
    if (f.gameOver) {
      noteGameOverText(g);
    }
    endFrame(g);
  }

  // The pixels where the two screens differ.
  int screensDiffer() {
    const int w = al_get_bitmap_width(partScreen);
    const int h = al_get_bitmap_height(partScreen);
    ALLEGRO_LOCKED_REGION *a =
        al_lock_bitmap(partScreen, ALLEGRO_PIXEL_FORMAT_ARGB_8888, ALLEGRO_LOCK_READONLY);
    ALLEGRO_LOCKED_REGION *b =
        al_lock_bitmap(wholeScreen, ALLEGRO_PIXEL_FORMAT_ARGB_8888, ALLEGRO_LOCK_READONLY);
    int n = 0;
    for (int y = 0; y < h && a != nullptr && b != nullptr; ++y) {
      const auto *ra = reinterpret_cast<const uint32_t *>(static_cast<const char *>(a->data) +
                                                          static_cast<long>(y) * a->pitch);
      const auto *rb = reinterpret_cast<const uint32_t *>(static_cast<const char *>(b->data) +
                                                          static_cast<long>(y) * b->pitch);
      for (int x = 0; x < w; ++x) {
        n += ((ra[x] ^ rb[x]) & 0x00FFFFFFu) != 0 ? 1 : 0;
      }
    }
    al_unlock_bitmap(partScreen);
    al_unlock_bitmap(wholeScreen);
    return a != nullptr && b != nullptr ? n : -1;
  }

  ALLEGRO_BITMAP *title = nullptr;
  ALLEGRO_BITMAP *partScreen = nullptr;
  ALLEGRO_BITMAP *wholeScreen = nullptr;
  GameState part{};
  GameState whole{};
};

TEST_F(DrawnChangesByHand, EveryFrameIsTheFrameDrawnWhole) {
  const std::vector<Frame> frames = {
      {"a snake of three", 2, 0, 3, {{100, 130, 'h'}, {100, 110, 'y'}, {100, 90, 'y'}}, false},
      {"a step, the rival over the tail",
       2,
       0,
       3,
       {{100, 150, 'h'}, {100, 130, 'y'}, {100, 110, 'y'}, {110, 100, 'r'}},
       false},
      {"the same balls, the rival under the tail",
       2,
       0,
       3,
       {{110, 100, 'r'}, {100, 150, 'h'}, {100, 130, 'y'}, {100, 110, 'y'}},
       false},
      {"a part twice over itself, a bullet over the head",
       2,
       0,
       3,
       {{100, 150, 'h'}, {100, 130, 'y'}, {100, 130, 'y'}, {100, 150, 'd'}},
       false},
      {"once again, the bullet on",
       2,
       0,
       3,
       {{100, 150, 'h'}, {100, 130, 'y'}, {100, 140, 'd'}},
       false},
      {"a meal in the top row: score and energy bar",
       2,
       20,
       4,
       {{100, 90, 'h'}, {120, 90, 'y'}, {140, 90, 'y'}, {100, 140, 'd'}},
       false},
      {"past the field's edges", 2, 20, 4, {{40, 90, 'h'}, {660, 470, 'y'}, {40, 490, 'r'}}, false},
      {"the next level's barriers", 3, 40, 4, {{40, 90, 'h'}, {660, 470, 'y'}}, false},
      {"game over", 3, 40, 4, {{60, 90, 'h'}}, true},
      {"the board again", 3, 40, 4, {{60, 90, 'h'}, {80, 90, 'y'}}, false},
      {"the title", 0, 40, 4, {}, false},
      {"the board after the title", 3, 40, 4, {{60, 90, 'h'}}, false},
      {"a step", 3, 40, 4, {{60, 110, 'h'}, {60, 90, 'y'}}, false},
  };
  for (const int scale : {1, 2}) {
    useScreens(scale, scale == 1 ? 0 : 30);
    ASSERT_FALSE(HasFatalFailure());
    for (const Frame &f : frames) {
      al_set_target_bitmap(partScreen);
      makeFrame(part, f);
      al_set_target_bitmap(wholeScreen);
      makeFrame(whole, f);
      EXPECT_EQ(screensDiffer(), 0) << "at " << scale << " x: " << f.what;
    }
  }
}

} // namespace
