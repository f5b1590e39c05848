// The frame as the game draws it (the board from its kept picture, the balls
// from their sprites, in one batch) must be the frame drawn call by call,
// pixel for pixel, on video bitmaps as on the screen.
#include "arena/barriers.h"
#include "arena/board.h"
#include "arena/board_layer.h"
#include "bullets/bullets.h"
#include "pictures.h"
#include "present/balls.h"
#include "real_window_fixture.h"
#include "rival/movement.h"
#include "snake/food.h"
#include "snake/snake.h"

#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

class FramePicture : public RealWindowTest {
protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    reference = al_create_bitmap(windowWidth, windowHeight);
    fast = al_create_bitmap(windowWidth, windowHeight);
    ASSERT_TRUE(reference != nullptr && fast != nullptr);
    ASSERT_TRUE(createBallSprites());
    layer.room = ballSprites.boardRoom; // the board kept in the sprites' sheet, as in the game
  }

  void TearDown() override {
    // GoogleTest calls TearDown even after a failed SetUp, so the display may be null here, and so
    // may either bitmap below.
    if (display != nullptr) {
      // The last comparison may have left one of the two bitmaps as the drawing target; the target
      // moves to the window before they are destroyed.
      al_set_target_backbuffer(display);
      destroyBallSprites();
      destroyBoardLayer(layer);
      for (ALLEGRO_BITMAP *b : {reference, fast}) {
        if (b != nullptr) {
          al_destroy_bitmap(b);
        }
      }
    }
    RealWindowTest::TearDown();
  }

  // Draws `picture` once with circles only and once with the sprites, and
  // counts the pixels where the two differ.
  int differences(const std::function<void(bool sprites)> &picture) {
    // The global ballSprites is the switch between the two methods: emptied, it makes the balls
    // come out as circles. The copy keeps the sprites so that they can be put back before the
    // second pass and destroyed in TearDown.
    const BallSprites sprites = ballSprites;
    ballSprites = BallSprites{};
    al_set_target_bitmap(reference);
    // Both bitmaps start from the same black, so pixels that the picture leaves untouched compare
    // equal.
    al_clear_to_color(al_map_rgb(0, 0, 0));
    picture(false);
    ballSprites = sprites;
    al_set_target_bitmap(fast);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    picture(true);
    return countDifferingPixels(reference, fast);
  }

  ALLEGRO_BITMAP *reference = nullptr;
  ALLEGRO_BITMAP *fast = nullptr;
  // Kept through all the cases of a test, so a case meets the layer as the earlier ones left it.
  BoardLayer layer{};
};

// Every place a ball can be drawn at: the cell lattice, running on past the
// field's edges and the window's, each ball over the last.
TEST_F(FramePicture, EveryBallLooksTheSameFromItsSpriteAnywhereOnTheLattice) {
  const ALLEGRO_COLOR fills[] = {snakeYellow(), headRed(), rivalRed()};
  for (const ALLEGRO_COLOR &fill : fills) {
    // The flag is ignored because both passes make the same calls; only the state of ballSprites
    // differs.
    const int diff = differences([&](bool) {
      batchBallDrawing(true);
      for (int y = -30; y <= 570; y += cellPitch) {
        for (int x = -40; x <= 740; x += cellPitch) {
          drawBall(x, y, fill);
        }
      }
      batchBallDrawing(false);
    });
    EXPECT_EQ(diff, 0) << "fill " << fill.r << "," << fill.g << "," << fill.b;
  }
  // Bullets stop on cell centres and on the grid lines between them.
  EXPECT_EQ(differences([](bool) {
              batchBallDrawing(true);
              // Field centres run from 60 to 640 across and from 90 to 470 down, so these ranges
              // go one cell past each edge, in steps of half a cell.
              for (int y = 70; y <= 490; y += 10) {
                for (int x = 40; x <= 660; x += 10) {
                  drawBulletDot(x, y);
                }
              }
              batchBallDrawing(false);
            }),
            0);
}

TEST_F(FramePicture, WholeFramesMatchForATableOfStates) {
  BarrierLayout layout;
  fillBarrierLayout(layout);

  struct Case {
    std::string what;
    int level;
    int lives;
    int score;
    int murdered;
    int length;
    int headX;
    int headY;
    bool rival;
    int rivalY;
    int bullets;
  };
  const Case cases[] = {
      {"start of a game", 1, 5, 0, 0, 3, 100, 90, false, 0, 0},
      {"level 2, rival in play, bullets", 2, 4, 120, 3, 7, 300, 150, true, 370, 3},
      {"level 10, long snake, all bullets", 10, 2, 4210, 37, 21, 100, 90, true, 450, 5},
      {"head outside the field, red", 3, 3, -150, 1, 5, 40, 130, false, 0, 1},
      {"rival above the field", 5, 5, 999999, 12345, 12, 200, 250, true, -10, 2},
      {"head on its own body", 7, 1, 70, 0, 9, 220, 110, true, 290, 0},
      {"level 11: no board", 11, 5, 300, 2, 10, 200, 90, true, 330, 4},
      {"back to level 4", 4, 5, 10, 8, 22, 100, 90, false, 0, 5},
  };
  for (const Case &c : cases) {
    PlayerStats stats{c.lives, c.score, c.length, c.level, c.murdered, 0};
    SnakePart snake[snakeCapacity] = {};
    // Head first, then the body along row 0 and row 1 leftwards.
    snake[0] = {c.headX, c.headY, headingDown};
    for (int i = 1; i < c.length; ++i) {
      snake[i] = {i < 12 ? 600 - 20 * i : 600 - 20 * (i - 11), i < 12 ? 90 : 110, 0};
    }
    if (c.what == std::string("head on its own body")) {
      snake[4] = {c.headX, c.headY, 0};
    }
    Rival rival{c.rival, headingUp, rivalLength, !c.rival};
    Point rivalBody[rivalCapacity] = {};
    for (int i = 0; i < rivalLength; ++i) {
      rivalBody[i] = {500, c.rivalY + 20 * i};
    }
    Bullet bullets[bulletCapacity] = {};
    for (int b = 0; b < bulletCapacity; ++b) {
      bullets[b] = {120 + 90 * b, 400 - 10 * b, headingUp, b < c.bullets, bulletSpeed};
    }
    const Food food{1, 15, 20, cellX(20), cellY(15), 0};

    const int diff = differences([&](bool sprites) {
      Barrier barriers[barrierCapacity] = {};
      SnakePart s[snakeCapacity];
      std::copy(snake, snake + snakeCapacity, s);
      PlayerStats st = stats;
      Rival r = rival;
      Bullet bl[bulletCapacity];
      std::copy(bullets, bullets + bulletCapacity, bl);
      if (c.level >= 1 && c.level <= 10) {
        if (sprites) {
          drawBoardLayered(layer, layout, game.boardFonts, &st, c.level, barriers);
        } else {
          drawBoard(layout, game.boardFonts, &st, c.level, barriers);
        }
      } else {
        buildBarriers(layout, 10, barriers);
      }
      batchBallDrawing(true);
      drawSnake(s, st, barriers, rivalBody, r);
      drawRival(r, rivalBody);
      moveBullets(bl);
      drawFood(food);
      drawBullets(bl);
      batchBallDrawing(false);
    });
    EXPECT_EQ(diff, 0) << c.what;
  }
}

} // namespace
