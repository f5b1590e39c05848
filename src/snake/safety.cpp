#include "snake/safety.h"

#include "arena/barriers.h"
#include "core/sound.h"
#include "rival/spawn.h"

namespace {

constexpr int32_t partsLostToCut = 3;

bool headOnOwnBody(const PlayerStats &stats, const SnakePart snake[]) {
  // snake[1] always holds the head's previous cell, so the body starts at snake[2].
  for (int32_t j = 2; j < stats.length; ++j) {
    if (snake[j].x == snake[0].x && snake[j].y == snake[0].y) {
      return true;
    }
  }
  return false;
}

// The rival bites the last three parts off; the snake survives, shorter.
// Contact is looked for only while the rival is in play: the first cut retires
// it, and later cuts of the same check find it retired already.
void cutSnake(PlayerStats &stats, SnakePart snake[], Rival &rival) {
  retireRival(rival);
  for (int32_t i = stats.length - 1; i >= 0 && i >= stats.length - partsLostToCut; --i) {
    snake[i].x = 0;
    snake[i].y = 0;
  }
  stats.length = stats.length > partsLostToCut ? stats.length - partsLostToCut : 0;
  playEffect(strikeSample, 1.0f);
}

// Every touching pair of rival cell and snake part makes a cut of its own.
void handleRivalContact(PlayerStats &stats, SnakePart snake[], const Point rivalBody[],
                        Rival &rival) {
  for (int32_t k = 0; k < rival.length; ++k) {
    for (int32_t m = 0; m < stats.length; ++m) {
      if (rivalBody[k].x == snake[m].x && rivalBody[k].y == snake[m].y) {
        cutSnake(stats, snake, rival);
      }
    }
  }
}

} // namespace

bool snakeIsSafe(PlayerStats &stats, SnakePart snake[], const Barrier barriers[],
                 const Point rivalBody[], Rival &rival) {
  bool safe = insideField(snake[0].x, snake[0].y);
  if (safe) {
    safe = !headOnOwnBody(stats, snake);
  }
  if (safe && rival.active) {
    handleRivalContact(stats, snake, rivalBody, rival);
  }
  if (safe) {
    safe = !isOnBarrier(barriers, snake[0].x, snake[0].y);
  }
  if (!safe) {
    headingFlags = headingOnly(headingDown);
  }
  return safe;
}
