/*
 * Steps, grows, draws and resets the player's snake, whose live parts are the first stats.length
 * entries, head first. A step records the tail's cell, and growth places the new part there.
 * Drawing also runs the safety check, which can change the snake and the rival.
 */
#include "snake/snake.h"

#include "core/sound.h"
#include "present/balls.h"
#include "snake/safety.h"

void shiftSnakeBody(const PlayerStats &stats, SnakePart snake[]) {
  for (int32_t i = stats.length - 1; i >= 1; --i) {
    snake[i].x = snake[i - 1].x;
    snake[i].y = snake[i - 1].y;
  }
}

void stepSnakeHead(const HeadingFlags &flags, SnakePart &head) {
  // The flags are tested independently: opposite ones cancel out, and two at right angles would
  // move the head diagonally.
  if (flags.right) {
    head.x += cellPitch;
  }
  if (flags.left) {
    head.x -= cellPitch;
  }
  if (flags.up) {
    head.y -= cellPitch;
  }
  if (flags.down) {
    head.y += cellPitch;
  }
  playEffect(rattleSample, 0.5f);
}

void stepSnake(const HeadingFlags &flags, const PlayerStats &stats, SnakePart snake[],
               int32_t &tailX, int32_t &tailY) {
  shiftSnakeBody(stats, snake);
  stepSnakeHead(flags, snake[0]);
  if (stats.length > 0) {
    tailX = snake[stats.length - 1].x;
    tailY = snake[stats.length - 1].y;
  }
}

void growSnake(PlayerStats &stats, SnakePart snake[], int32_t tailX, int32_t tailY) {
  // Straight after a step the memo is the current tail's own cell, so two parts overlap there
  // until the next shift moves the old tail on and leaves the new one behind.
  snake[stats.length].x = tailX;
  snake[stats.length].y = tailY;
  stats.length += 1;
  stats.score += stats.level * 10;
  playEffect(biteSample, 1.0f);
}

void drawSnake(SnakePart snake[], PlayerStats &stats, const Barrier barriers[],
               const Point rivalBody[], Rival &rival, FramePicture *balls) {
  // A cut made by one of the queries shortens the rest of the drawing.
  for (int32_t i = 0; i < stats.length; ++i) {
    drawBall(snake[i].x, snake[i].y, snakeYellow(), balls);
    const bool safe = snakeIsSafe(stats, snake, barriers, rivalBody, rival);
    if (!safe && i == 0) {
      drawBall(snake[0].x, snake[0].y, headRed(), balls);
    }
  }
}

void resetSnake(PlayerStats &stats, SnakePart snake[]) {
  for (int k = 0; k < startLength; ++k) {
    snake[k].x = snakeStartCells[k].x;
    snake[k].y = snakeStartCells[k].y;
  }
  stats.length = startLength;
  headingFlags = headingOnly(headingDown);
}
