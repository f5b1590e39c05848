// Every round thing of the game is a ball: a filled circle of radius 10 with
// a black outline of thickness 2; bullets are red dots of radius 3 with no
// outline. The balls the game draws every frame (snake parts, the red head,
// rival parts, the food, bullets) are drawn once into small bitmaps, made at
// start-up and painted at their first use, and then copied, which gives the
// same pixels at a fraction of the cost; without those bitmaps every ball is
// drawn with circles. Their sheet also has a window-sized room above them for
// the board's kept picture (BoardLayer.room): a changed frame is then copied
// from one bitmap, in one batch, and a software renderer pays for every batch.
#pragma once

#include "present/ball_colours.h"
#include "present/screen_records.h"

#include <allegro5/allegro.h>

struct BallSprites {
  ALLEGRO_BITMAP *sheet;     // the board's room, and under it the sprites side by side
  ALLEGRO_BITMAP *boardRoom; // the window-sized part lent to the board layer
  ALLEGRO_BITMAP *strip;     // the part the sprites are painted in
  ALLEGRO_BITMAP *snakePart;
  ALLEGRO_BITMAP *redHead;
  ALLEGRO_BITMAP *rivalPart;
  ALLEGRO_BITMAP *bullet;
};

// Program-wide, like the sound handles: every drawing of a ball uses them.
extern BallSprites ballSprites;

// Draws the sprites; needs the display. False when no bitmap can be had: the
// balls are then drawn with circles.
bool createBallSprites();
void destroyBallSprites();

// A ball of the given fill at a position; noted in the frame `into` instead
// of drawn when one is given (a frame made to be shown later).
void drawBall(int32_t x, int32_t y, ALLEGRO_COLOR fill, FramePicture *into = nullptr);

// A bullet's red dot, drawn or noted in `into` alike.
void drawBulletDot(int32_t x, int32_t y, FramePicture *into = nullptr);

// Copies of sprites can go to the screen in one batch; circles cannot be
// mixed into one, so the batch is used only while the sprites exist.
void batchBallDrawing(bool batch);
