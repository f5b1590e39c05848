#include "rival/spawn.h"

#include "arena/barriers.h"

#include <cstdlib>

namespace {

// Rows: the player's quadrant; columns: the food's.
constexpr int32_t regionTable[4][4] = {
    {2, 3, 4, 2},
    {4, 3, 4, 1},
    {2, 1, 2, 1},
    {2, 3, 2, 3},
};

bool isValidQuadrant(int32_t q) { return q >= quadrantTopLeft && q <= quadrantBottomRight; }

// The top-left head position of a spawn region; the region's heads lie 15
// columns right and 10 rows down from it. A code that is no region counts as
// the top left.
Point regionOrigin(int32_t region) {
  const bool right = region == quadrantTopRight || region == quadrantBottomRight;
  const bool bottom = region == quadrantBottomLeft || region == quadrantBottomRight;
  return {right ? 400 : 60, bottom ? 290 : 90};
}

bool placementPasses(const PlayerStats &stats, const SnakePart snake[], const Barrier barriers[],
                     const Rival &rival, const Point rivalBody[]) {
  return rivalClearOfBarriers(rival, rivalBody, barriers) &&
         rivalClearOfSnake(stats, rival, rivalBody, snake) && rivalInsideArena(rival, rivalBody);
}

// Whether any of the region's head positions would pass, tried without a draw
// on a scratch body, so a hopeless attempt costs no random numbers and no time.
bool anyPlacementPasses(const PlayerStats &stats, const SnakePart snake[], const Barrier barriers[],
                        const Rival &rival, int32_t region) {
  Point scratch[rivalCapacity] = {};
  const Point origin = regionOrigin(region);
  for (int32_t a = 0; a < 15; ++a) {
    for (int32_t b = 0; b < 10; ++b) {
      scratch[0].x = origin.x + cellPitch * a;
      scratch[0].y = origin.y + cellPitch * b;
      layRivalBody(scratch, rival);
      if (placementPasses(stats, snake, barriers, rival, scratch)) {
        return true;
      }
    }
  }
  return false;
}

} // namespace

void trySpawnRival(PlayerStats &stats, Food &food, const SnakePart snake[],
                   const Barrier barriers[], Rival &rival, Point rivalBody[],
                   int32_t &spawnRegion) {
  if (stats.length % 4 != 0) {
    return;
  }
  int placements = 0;
  while (rivalSpawnEnabled && !rival.active && rival.awaitingSpawn) {
    rival.active = false;
    rival.length = rivalLength;
    rival.awaitingSpawn = true;
    stats.quadrant = quadrantOf(snake[0].x, snake[0].y);
    food.quadrant = quadrantOf(food.x, food.y);
    chooseSpawnRegion(stats, food, spawnRegion);
    if (placements == 0 && !anyPlacementPasses(stats, snake, barriers, rival, spawnRegion)) {
      return; // nowhere to go in this frame: the rival keeps waiting
    }
    if (placements == maxSpawnPlacements) {
      return;
    }
    ++placements;
    placeRivalHead(spawnRegion, rivalBody[0]);
    layRivalBody(rivalBody, rival);
    if (placementPasses(stats, snake, barriers, rival, rivalBody)) {
      rival.active = true;
      rival.awaitingSpawn = false;
      rivalSpawnEnabled = false;
    }
  }
}

void retireRival(Rival &rival) {
  rival.active = false;
  rivalSpawnEnabled = true;
  rival.awaitingSpawn = true;
}

void chooseSpawnRegion(const PlayerStats &stats, const Food &food, int32_t &spawnRegion) {
  if (!isValidQuadrant(stats.quadrant) || !isValidQuadrant(food.quadrant)) {
    return;
  }
  spawnRegion = regionTable[stats.quadrant - 1][food.quadrant - 1];
}

void placeRivalHead(int32_t region, Point &head) {
  const int32_t a = std::rand() % 15;
  const int32_t b = std::rand() % 10;
  // The draws are made whatever the region; a code that is no region moves nothing.
  if (!isValidQuadrant(region)) {
    return;
  }
  const Point origin = regionOrigin(region);
  head = {origin.x + cellPitch * a, origin.y + cellPitch * b};
}

void layRivalBody(Point rivalBody[], const Rival &rival) {
  // The body trails behind the head, against its heading; a code that is no
  // heading lays no body.
  const Point ahead = headingStep(rival.heading);
  if (ahead.x == 0 && ahead.y == 0) {
    return;
  }
  const int32_t dx = -ahead.x * cellPitch;
  const int32_t dy = -ahead.y * cellPitch;
  for (int32_t i = 1; i < rival.length; ++i) {
    rivalBody[i].x = rivalBody[i - 1].x + dx;
    rivalBody[i].y = rivalBody[i - 1].y + dy;
  }
}

bool rivalClearOfBarriers(const Rival &rival, const Point rivalBody[], const Barrier barriers[]) {
  for (int32_t i = 0; i < rival.length; ++i) {
    if (isOnBarrier(barriers, rivalBody[i].x, rivalBody[i].y)) {
      return false;
    }
  }
  return true;
}

bool rivalClearOfSnake(const PlayerStats &stats, const Rival &rival, const Point rivalBody[],
                       const SnakePart snake[]) {
  for (int32_t i = 0; i < rival.length; ++i) {
    for (int32_t m = 0; m < stats.length; ++m) {
      if (rivalBody[i].x == snake[m].x && rivalBody[i].y == snake[m].y) {
        return false;
      }
    }
  }
  return true;
}

bool rivalInsideArena(const Rival &rival, const Point rivalBody[]) {
  for (int32_t i = 0; i < rival.length; ++i) {
    if (!insideField(rivalBody[i].x, rivalBody[i].y)) {
      return false;
    }
  }
  return true;
}
