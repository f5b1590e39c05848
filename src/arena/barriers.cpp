/*
 * Turns a level into a list of 2 x 2 blocks by copying the start of one fixed table. The list's
 * length sits in element 0, where buildBarriers writes it and both drawBarriers and isOnBarrier
 * read it. A list must therefore be built or zeroed before either of those uses it.
 */
#include "arena/barriers.h"

#include "present/balls.h"

namespace {

// Symmetric about x 350 and y 280; every level uses a leading run of it.
constexpr int32_t layoutX[barrierLayoutSize] = {320, 360, 320, 360, 200, 480, 200, 480, 160,
                                                520, 160, 520, 340, 340, 120, 560, 220, 460};
constexpr int32_t layoutY[barrierLayoutSize] = {250, 250, 290, 290, 190, 190, 350, 350, 190,
                                                190, 350, 350, 150, 390, 270, 270, 270, 270};

// Barriers in force at levels 2 to 10.
constexpr int32_t countByLevel[] = {4, 8, 12, 14, 14, 16, 16, 18, 18};

} // namespace

void fillBarrierLayout(BarrierLayout &layout) {
  for (int k = 0; k < barrierLayoutSize; ++k) {
    layout.barrierX[k] = layoutX[k];
    layout.barrierY[k] = layoutY[k];
  }
}

int32_t barrierCountForLevel(int32_t level) {
  if (level < 2 || !boardIsDrawnAt(level)) {
    return 0;
  }
  // Level 2 reads index 0 and level 10 index 8, whose 18 takes in the whole layout; the guard
  // keeps the index inside the table.
  return countByLevel[level - 2];
}

void buildBarriers(const BarrierLayout &layout, int32_t level, Barrier barriers[]) {
  if (level < 2 || !boardIsDrawnAt(level)) {
    return;
  }
  const int32_t n = barrierCountForLevel(level);
  for (int32_t k = 0; k < n; ++k) {
    barriers[k].x = layout.barrierX[k];
    barriers[k].y = layout.barrierY[k];
  }
  // Entries from n on keep their old positions, and only this count hides them: going from level
  // 10 to level 2 leaves 4 in force.
  barriers[0].count = n;
}

void drawBarriers(const Barrier barriers[]) {
  const int32_t n = barriers[0].count;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t x = barriers[k].x;
    const int32_t y = barriers[k].y;
    // The top-left ball is lighter, which gives each block a lit corner.
    drawBall(x, y, al_map_rgb(190, 190, 190));
    drawBall(x + cellPitch, y, al_map_rgb(171, 171, 171));
    drawBall(x, y + cellPitch, al_map_rgb(171, 171, 171));
    drawBall(x + cellPitch, y + cellPitch, al_map_rgb(171, 171, 171));
  }
}

bool isOnBarrier(const Barrier barriers[], int32_t x, int32_t y) {
  const int32_t n = barriers[0].count;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t bx = barriers[k].x;
    const int32_t by = barriers[k].y;
    // Only exact cell centres match: barrier 0 blocks x 320 but not 321.
    if ((x == bx || x == bx + cellPitch) && (y == by || y == by + cellPitch)) {
      return true;
    }
  }
  return false;
}
