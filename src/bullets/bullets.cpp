#include "bullets/bullets.h"

#include "core/sound.h"
#include "present/balls.h"
#include "rival/spawn.h"

namespace {

bool reachedEdge(const Bullet &bullet) {
  return bullet.x >= fieldRight || bullet.x <= fieldLeft || bullet.y >= fieldBottom ||
         bullet.y <= fieldTop;
}

} // namespace

void fireBullet(Bullet bullets[], const SnakePart &head) {
  // A head that has just left the field (or was bitten away) is dead until the
  // next frame says so; a bullet armed there would sit outside the field for
  // the whole game-over screen. The shot still sounds.
  const bool headInField = insideField(head.x, head.y);
  for (int b = 0; b < bulletCapacity && headInField; ++b) {
    if (!bullets[b].active) {
      bullets[b].x = head.x;
      bullets[b].y = head.y;
      bullets[b].heading = head.heading;
      bullets[b].active = true;
      break;
    }
  }
  playEffect(gunshotSample, 1.0f);
}

void moveBullets(Bullet bullets[]) {
  for (int b = 0; b < bulletCapacity; ++b) {
    Bullet &bullet = bullets[b];
    if (!bullet.active) {
      continue;
    }
    // A code that is no heading leaves the bullet where it is.
    const Point step = headingStep(bullet.heading);
    bullet.x += step.x * bullet.speed;
    bullet.y += step.y * bullet.speed;
    if (reachedEdge(bullet)) {
      bullet.active = false;
    }
  }
}

void drawBullets(const Bullet bullets[], FramePicture *balls) {
  for (int b = 0; b < bulletCapacity; ++b) {
    if (bullets[b].active) {
      drawBulletDot(bullets[b].x, bullets[b].y, balls);
    }
  }
}

void checkBulletHits(PlayerStats &stats, Bullet bullets[], Rival &rival, const Point rivalBody[]) {
  if (stats.length % 5 == 0) {
    retireRival(rival);
  }
  // Bullet 0 is the first one ever fired; before that no bullet can count.
  if (rivalBody[0].x <= 0 || bullets[0].x <= 0) {
    return;
  }
  // Every matching pair counts, whether or not the bullet is still in flight.
  for (int32_t k = 0; k < rival.length; ++k) {
    for (int b = 0; b < bulletCapacity; ++b) {
      if (bullets[b].x == rivalBody[k].x && bullets[b].y == rivalBody[k].y) {
        stats.murdered += 1;
        retireRival(rival);
        bullets[b].active = false;
      }
    }
  }
}
