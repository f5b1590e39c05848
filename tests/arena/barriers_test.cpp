/*
 * Checks the barrier tables, the list built from them for each level, the test for a cell on a
 * barrier, and drawing with no barriers in force. Lists are first filled with a sentinel, so an
 * entry that buildBarriers should leave alone can be told from one it wrote. The count in element
 * 0 decides how many entries are in force. The layout tests expand those entries into sets of
 * cells and check their shape.
 */
#include "arena/barriers.h"
#include "scripted_run.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

// Three different negative values, which neither the real tables nor the made-up ones contain.
constexpr Barrier sentinel{-7, -9, -11};

void fillWithSentinel(Barrier barriers[]) {
  for (int k = 0; k < barrierCapacity; ++k) {
    barriers[k] = sentinel;
  }
}

TEST(BarrierLayout, HoldsTheEighteenTopLeftCellsOfTheLevels) {
  BarrierLayout layout;
  fillBarrierLayout(layout);
  const int32_t *x = layout.barrierX;
  const int32_t *y = layout.barrierY;
  // The order matters as well as the values, since a level uses a leading run of these pairs. The
  // first four, (320, 250) to (360, 290), are the whole of level 2.
  const int32_t wantX[] = {320, 360, 320, 360, 200, 480, 200, 480, 160,
                           520, 160, 520, 340, 340, 120, 560, 220, 460};
  const int32_t wantY[] = {250, 250, 290, 290, 190, 190, 350, 350, 190,
                           190, 350, 350, 150, 390, 270, 270, 270, 270};
  for (int k = 0; k < barrierLayoutSize; ++k) {
    EXPECT_EQ(x[k], wantX[k]) << k;
    EXPECT_EQ(y[k], wantY[k]) << k;
  }
}

// Tables with values of their own, so that the copy is seen to come from the
// tables it is handed.
void makeTables(BarrierLayout &layout) {
  for (int k = 0; k < barrierLayoutSize; ++k) {
    // The x and y ranges do not meet, so a swapped axis or a shifted index would show.
    layout.barrierX[k] = 1000 + k;
    layout.barrierY[k] = 2000 + k;
  }
}

TEST(BuildBarriers, WritesTheLeadingRunOfTheLevelAndNothingElse) {
  struct LevelCase {
    int level;
    int count; // -1: the list is left alone
  };
  // Levels below 2 and above 10 must not touch the list, which differs from writing a count of 0.
  const LevelCase cases[] = {{-3, -1}, {0, -1}, {1, -1}, {2, 4},  {3, 8},   {4, 12},  {5, 14},
                             {6, 14},  {7, 16}, {8, 16}, {9, 18}, {10, 18}, {11, -1}, {12, -1}};
  BarrierLayout layout;
  makeTables(layout);
  const int32_t *x = layout.barrierX;
  const int32_t *y = layout.barrierY;
  for (const LevelCase &c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Barrier barriers[barrierCapacity];
    fillWithSentinel(barriers);
    buildBarriers(layout, c.level, barriers);
    // For an untouched list n is 0, so the loop expects the sentinel everywhere, and
    // barrierCountForLevel must answer 0.
    const int n = c.count < 0 ? 0 : c.count;
    for (int k = 0; k < barrierCapacity; ++k) {
      if (k < n) {
        EXPECT_EQ(barriers[k].x, x[k]) << k;
        EXPECT_EQ(barriers[k].y, y[k]) << k;
      } else {
        EXPECT_EQ(barriers[k].x, sentinel.x) << k;
        EXPECT_EQ(barriers[k].y, sentinel.y) << k;
      }
      // Only element 0 carries a count.
      if (k > 0) {
        EXPECT_EQ(barriers[k].count, sentinel.count) << k;
      }
    }
    EXPECT_EQ(barriers[0].count, c.count < 0 ? sentinel.count : c.count);
    EXPECT_EQ(barrierCountForLevel(c.level), n);
  }
}

TEST(BuildBarriers, AFewerBarrierLevelOverwritesOnlyItsOwnRun) {
  BarrierLayout layout;
  fillBarrierLayout(layout);
  Barrier barriers[barrierCapacity];
  fillWithSentinel(barriers);
  // Level 10 fills all 18 entries, then level 2 rewrites the first four, so entry 17 at (460, 270)
  // is left over from level 10.
  buildBarriers(layout, 10, barriers);
  buildBarriers(layout, 2, barriers);
  EXPECT_EQ(barriers[0].count, 4);
  // The stale entries stay, but the count keeps them out of force.
  EXPECT_EQ(barriers[17].x, 460);
  EXPECT_FALSE(isOnBarrier(barriers, 460, 270));
  EXPECT_TRUE(isOnBarrier(barriers, 360, 290));
}

using Cell = std::pair<int32_t, int32_t>;

std::set<Cell> coveredCells(int level) {
  BarrierLayout layout;
  fillBarrierLayout(layout);
  Barrier barriers[barrierCapacity];
  fillWithSentinel(barriers);
  // Level 1 writes no count, so the loop below reads this zero and the set stays empty.
  barriers[0].count = 0;
  buildBarriers(layout, level, barriers);
  std::set<Cell> cells;
  for (int k = 0; k < barriers[0].count; ++k) {
    // A barrier covers two by two cells from its top-left one: (320, 250) also takes (340, 250),
    // (320, 270) and (340, 270).
    for (int dx : {0, 20}) {
      for (int dy : {0, 20}) {
        cells.insert({barriers[k].x + dx, barriers[k].y + dy});
      }
    }
  }
  return cells;
}

TEST(BarrierLayout, EveryLevelIsSymmetricAndLeavesTheOuterRingsFree) {
  for (int level = 2; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // A set drops repeated cells, so an overlap would leave fewer than four cells per barrier.
    const std::set<Cell> cells = coveredCells(level);
    // No two barriers of a level overlap.
    EXPECT_EQ(cells.size(), static_cast<size_t>(4 * barrierCountForLevel(level)));
    for (const Cell &c : cells) {
      // Mirrored centres add up to 700 across and 560 down, the sums of the first and last cells:
      // 60 + 640 and 90 + 470. The cell at x = 320 thus needs a partner at 380.
      EXPECT_EQ(cells.count({700 - c.first, c.second}), 1u) << c.first << "," << c.second;
      EXPECT_EQ(cells.count({c.first, 560 - c.second}), 1u) << c.first << "," << c.second;
      const int col = (c.first - 60) / 20;
      const int row = (c.second - 90) / 20;
      // The division truncates, so multiplying back exposes a centre off the grid: 325 gives
      // column 13, which is 320 again.
      EXPECT_EQ(60 + 20 * col, c.first);
      EXPECT_EQ(90 + 20 * row, c.second);
      // Of columns 0 to 29 and rows 0 to 19, the outer three on every side must stay free.
      EXPECT_TRUE(col >= 3 && col <= 26 && row >= 3 && row <= 16) << col << "," << row;
    }
  }
}

TEST(BarrierLayout, LevelTwoBlocksExactlyTheMiddleBlock) {
  std::set<Cell> middle;
  for (int col = 13; col <= 16; ++col) {
    for (int row = 8; row <= 11; ++row) {
      middle.insert({cellX(col), cellY(row)});
    }
  }
  EXPECT_EQ(coveredCells(2), middle);
  EXPECT_EQ(middle.count({cellX(17), cellY(8)}), 0u);
  EXPECT_TRUE(coveredCells(1).empty());
}

TEST(IsOnBarrier, OnlyTheFourCellCentresOfABarrierInForceAreOnIt) {
  Barrier barriers[barrierCapacity];
  fillWithSentinel(barriers);
  // The count of 2 puts elements 0 and 1 in force and leaves element 2 out.
  barriers[0] = Barrier{500, 500, 2}; // far from everything tested below
  barriers[1] = Barrier{200, 190, sentinel.count};
  barriers[2] = Barrier{400, 390, sentinel.count}; // beyond the count

  struct Probe {
    int32_t x, y;
    bool on;
  };
  // Only exact centres count: (201, 190) and (210, 200) lie within the barrier's area but are no
  // cell's centre. The last probe is the fourth cell of element 0.
  const Probe probes[] = {
      {200, 190, true},  {220, 190, true},  {200, 210, true},  {220, 210, true},  {240, 190, false},
      {200, 230, false}, {180, 190, false}, {200, 170, false}, {240, 230, false}, {180, 170, false},
      {240, 170, false}, {180, 230, false}, {201, 190, false}, {220, 209, false}, {210, 200, false},
      {400, 390, false}, {520, 520, true},
  };
  for (const Probe &p : probes) {
    EXPECT_EQ(isOnBarrier(barriers, p.x, p.y), p.on) << p.x << "," << p.y;
  }
  for (int32_t count : {0, -1}) {
    barriers[0].count = count;
    EXPECT_FALSE(isOnBarrier(barriers, 500, 500)) << count;
  }
}

TEST(DrawBarriers, DrawsNothingWithoutBarriersInForce) {
  for (int32_t count : {0, -2}) {
    Barrier barriers[barrierCapacity];
    fillWithSentinel(barriers);
    // The coordinates are those of a real barrier, so only the count can keep it from being drawn.
    barriers[0] = Barrier{320, 250, count};
    startRecordingCalls(false);
    drawBarriers(barriers);
    EXPECT_TRUE(stopRecordingCalls().empty()) << count;
  }
}

} // namespace
