/*
 * Sends each ball or bullet dot one of three ways: into a frame's list when the caller gives one,
 * else as a copy of a ready-made sprite, else as circles. One sheet bitmap holds the sprites, and
 * the other bitmaps in ballSprites are windows onto its pixels. createBallSprites only lays the
 * sheet out; the first sprite drawn, or the first batch, paints it. A null sprite pointer is what
 * sends drawing back to circles.
 */
#include "present/balls.h"

#include <allegro5/allegro_primitives.h>

#include <initializer_list>

BallSprites ballSprites = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

namespace {

// Whether the ball went into the frame `into` instead of the screen.
bool noted(FramePicture *into, int32_t x, int32_t y, ALLEGRO_COLOR fill, bool dot) {
  if (into == nullptr) {
    return false;
  }
  FramePicture &p = *into;
  // A full list keeps its balls and only raises the flag, which makes samePicture treat the frame
  // as changed. The result is still true, so the extra ball does not land on the screen.
  if (p.ballCount < pictureBallCapacity) {
    p.balls[p.ballCount++] = PictureBall{x, y, fill, dot};
  } else {
    p.ballsOverflowed = true;
  }
  return true;
}

// A ball with its outline reaches 11 pixels from its centre.
constexpr int spriteSize = 24;
constexpr int spriteCentre = 12;
constexpr float bulletRadius = 3.0f;

void drawBallWithCircles(float x, float y, ALLEGRO_COLOR fill) {
  al_draw_filled_circle(x, y, partRadius, fill);
  al_draw_circle(x, y, partRadius, al_map_rgb(0, 0, 0), outlineThickness);
}

// Null for a colour that has no sprite, and for every colour while no sprites exist; drawBall then
// uses circles.
ALLEGRO_BITMAP *spriteFor(ALLEGRO_COLOR fill) {
  if (sameColour(fill, snakeYellow())) {
    return ballSprites.snakePart;
  }
  if (sameColour(fill, headRed())) {
    return ballSprites.redHead;
  }
  if (sameColour(fill, rivalRed())) {
    return ballSprites.rivalPart;
  }
  return nullptr;
}

// The balls are drawn into the sheet at its first use, not at start-up: the
// title, shown first, needs none of them.
bool spritesPainted = false;

void paintBallSprites() {
  if (ballSprites.sheet == nullptr || spritesPainted) {
    return;
  }
  spritesPainted = true;
  ALLEGRO_BITMAP *screen = al_get_target_bitmap();
  // With the strip as target, the clear and the coordinates below stay inside it, so a board
  // picture already kept in the room above survives.
  al_set_target_bitmap(ballSprites.strip);
  al_clear_to_color(al_map_rgba(0, 0, 0, 0));
  const ALLEGRO_COLOR fills[3] = {snakeYellow(), headRed(), rivalRed()};
  for (int k = 0; k < 3; ++k) {
    // For k = 2 the centre is x = 2 * 24 + 12 = 60, the middle of the cell from 48 to 71.
    drawBallWithCircles(static_cast<float>(k * spriteSize + spriteCentre),
                        static_cast<float>(spriteCentre), fills[k]);
  }
  al_draw_filled_circle(static_cast<float>(3 * spriteSize + spriteCentre),
                        static_cast<float>(spriteCentre), bulletRadius, headRed());
  al_set_target_bitmap(screen);
}

} // namespace

bool createBallSprites() {
  destroyBallSprites();
  ALLEGRO_BITMAP *sheet = al_create_bitmap(windowWidth, windowHeight + spriteSize);
  if (sheet == nullptr) {
    return false;
  }
  ballSprites.sheet = sheet;
  spritesPainted = false;
  ALLEGRO_BITMAP **parts[6] = {&ballSprites.boardRoom, &ballSprites.strip,
                               &ballSprites.snakePart, &ballSprites.redHead,
                               &ballSprites.rivalPart, &ballSprites.bullet};
  // Left, top, width and height in the sheet, in the order of `parts`. The sprite cells start at x
  // = 0, 24, 48 and 72, and must match the order in which paintBallSprites fills the strip.
  const int places[6][4] = {{0, 0, windowWidth, windowHeight},
                            {0, windowHeight, 4 * spriteSize, spriteSize},
                            {0, windowHeight, spriteSize, spriteSize},
                            {spriteSize, windowHeight, spriteSize, spriteSize},
                            {2 * spriteSize, windowHeight, spriteSize, spriteSize},
                            {3 * spriteSize, windowHeight, spriteSize, spriteSize}};
  for (int k = 0; k < 6; ++k) {
    *parts[k] = al_create_sub_bitmap(sheet, places[k][0], places[k][1], places[k][2], places[k][3]);
    if (*parts[k] == nullptr) {
      // All or nothing: a partial set is released, so the null tests elsewhere see no sprites.
      destroyBallSprites();
      return false;
    }
  }
  return true;
}

void destroyBallSprites() {
  // The sheet comes last because the others are sub-bitmaps of it, and Allegro wants those
  // destroyed before their parent.
  for (ALLEGRO_BITMAP **b :
       {&ballSprites.boardRoom, &ballSprites.strip, &ballSprites.snakePart, &ballSprites.redHead,
        &ballSprites.rivalPart, &ballSprites.bullet, &ballSprites.sheet}) {
    if (*b != nullptr) {
      al_destroy_bitmap(*b);
      *b = nullptr;
    }
  }
}

void drawBall(int32_t x, int32_t y, ALLEGRO_COLOR fill, FramePicture *into) {
  if (noted(into, x, y, fill, false)) {
    return;
  }
  ALLEGRO_BITMAP *sprite = spriteFor(fill);
  if (sprite != nullptr) {
    paintBallSprites();
    al_draw_bitmap(sprite, static_cast<float>(x - spriteCentre),
                   static_cast<float>(y - spriteCentre), 0);
    return;
  }
  drawBallWithCircles(static_cast<float>(x), static_cast<float>(y), fill);
}

void drawBulletDot(int32_t x, int32_t y, FramePicture *into) {
  if (noted(into, x, y, headRed(), true)) {
    return;
  }
  if (ballSprites.bullet != nullptr) {
    paintBallSprites();
    al_draw_bitmap(ballSprites.bullet, static_cast<float>(x - spriteCentre),
                   static_cast<float>(y - spriteCentre), 0);
    return;
  }
  al_draw_filled_circle(static_cast<float>(x), static_cast<float>(y), bulletRadius, headRed());
}

void batchBallDrawing(bool batch) {
  // The sheet must not be made or destroyed between the calls that open and close a batch, or the
  // closing call could be skipped and drawing stay held.
  if (ballSprites.sheet != nullptr) {
    if (batch) {
      paintBallSprites(); // before the batch: painting changes the target
    }
    al_hold_bitmap_drawing(batch);
  }
}
