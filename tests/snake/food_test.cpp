/*
 * Checks how food gets its cell on the 20 by 30 grid and how it is drawn. The placement tests seed
 * the C generator, draw the expected row and column themselves, then seed it again and let the
 * game draw, so both sides see the same numbers. The Relocation fixture holds the snake, its
 * length and the barriers, and its predicates restate the placement rules independently of the
 * game code. The drawing test compares recorded library calls instead of pixels.
 */
#include "arena/barriers.h"
#include "scripted_run.h"
#include "snake/food.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Ties the grid position to the pixel centre, so a food whose cell changed without its coordinates
// fails. Row 4, column 7 must give x = 60 + 140 = 200 and y = 90 + 80 = 170.
void expectConsistent(const Food &food) {
  EXPECT_GE(food.row, 0);
  EXPECT_LT(food.row, 20);
  EXPECT_GE(food.col, 0);
  EXPECT_LT(food.col, 30);
  EXPECT_EQ(food.x, 60 + 20 * food.col);
  EXPECT_EQ(food.y, 90 + 20 * food.row);
}

// Element 0 carries the count that onBarrier reads. It is zeroed first because the array is reused
// between cases and would otherwise reach buildBarriers with the previous level's count.
void buildLevel(Barrier barriers[], int level) {
  BarrierLayout layout;
  fillBarrierLayout(layout);
  barriers[0].count = 0;
  buildBarriers(layout, level, barriers);
}

TEST(PlaceFood, DrawsTheRowThenTheColumnAndTestsNothing) {
  for (unsigned seed : {1u, 42u, 31337u, 1766053200u}) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    const int row = std::rand() % 20;
    const int col = std::rand() % 30;
    // The third draw marks the generator's position: if placeFood drew once or three times, the
    // draw after it would not line up with this one.
    const int next = std::rand();

    // The -1 values lie outside the grid, so a field left unwritten fails the checks, while the 3
    // must come through untouched.
    Food food{0, -1, -1, -1, -1, 3};
    std::srand(seed);
    placeFood(food);
    EXPECT_EQ(food.active, 1);
    EXPECT_EQ(food.row, row);
    EXPECT_EQ(food.col, col);
    expectConsistent(food);
    EXPECT_EQ(food.quadrant, 3);
    EXPECT_EQ(std::rand(), next); // exactly two draws
  }
}

class Relocation : public ::testing::Test {
protected:
  PlayerStats stats{5, 0, 3, 1, 0, 0};
  SnakePart snake[snakeCapacity] = {};
  Barrier barriers[barrierCapacity] = {};

  // Slots past the new length keep the parts of an earlier, longer case, so readers must stop at
  // stats.length.
  void lay(const std::vector<Point> &parts) {
    stats.length = static_cast<int32_t>(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
      snake[i] = SnakePart{parts[i].x, parts[i].y, 0};
    }
  }
  // Stricter than overlap: one part rules out its whole row and its whole column.
  bool sharesLineWithSnake(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < stats.length; ++i) {
      if (snake[i].x == x || snake[i].y == y) {
        return true;
      }
    }
    return false;
  }
  bool onSnake(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < stats.length; ++i) {
      if (snake[i].x == x && snake[i].y == y) {
        return true;
      }
    }
    return false;
  }
  // A barrier covers two by two cells counted from its upper left one, so (200, 190) also covers
  // (220, 190), (200, 210) and (220, 210).
  bool onBarrier(int32_t x, int32_t y) const {
    for (int32_t k = 0; k < barriers[0].count; ++k) {
      const int32_t bx = barriers[k].x;
      const int32_t by = barriers[k].y;
      if ((x == bx || x == bx + 20) && (y == by || y == by + 20)) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(Relocation, NeverPicksARowOrColumnOfTheSnakeNorABarrierCell) {
  struct Case {
    const char *what;
    int level;
    std::vector<Point> parts;
  };
  const Case cases[] = {
      {"start snake, no barriers", 1, {{100, 90}, {80, 90}, {60, 90}}},
      {"bent snake among the most barriers",
       10,
       {{300, 170}, {300, 150}, {280, 150}, {260, 150}, {260, 130}, {260, 110}, {240, 110}}},
      {"snake along the middle block", 2, {{380, 230}, {360, 230}, {340, 230}, {320, 230}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    buildLevel(barriers, c.level);
    lay(c.parts);
    std::srand(2024);
    Food food{0, 0, 0, 0, 0, 0};
    std::vector<bool> seenCol(30, false);
    for (int n = 0; n < 2000; ++n) {
      relocateFood(food, snake, stats, barriers);
      expectConsistent(food);
      // Fatal assertions, so that a broken rule reports once instead of up to 2000 times.
      ASSERT_FALSE(sharesLineWithSnake(food.x, food.y)) << food.x << "," << food.y;
      ASSERT_FALSE(onBarrier(food.x, food.y)) << food.x << "," << food.y;
      seenCol[static_cast<size_t>(food.col)] = true;
    }
    EXPECT_EQ(food.active, 0); // the relocation leaves the flag alone
    // Not stuck on a few cells: every column off the snake comes up.
    for (int col = 0; col < 30; ++col) {
      // No part has y = -1, so the row half of the predicate can't match and only the column
      // decides.
      EXPECT_EQ(seenCol[static_cast<size_t>(col)], !sharesLineWithSnake(cellX(col), -1)) << col;
    }
  }
}

// Replays the generator: each candidate costs a row draw and then a column draw,
// and the first candidate that passes is kept.
TEST_F(Relocation, EachCandidateCostsTwoDrawsRowFirst) {
  buildLevel(barriers, 4);
  lay({{100, 90}, {80, 90}, {60, 90}, {60, 110}, {60, 130}, {60, 150}});
  int rejected = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    int row = 0;
    int col = 0;
    for (;;) {
      row = std::rand() % 20;
      col = std::rand() % 30;
      if (!sharesLineWithSnake(cellX(col), cellY(row)) && !onBarrier(cellX(col), cellY(row))) {
        break;
      }
      ++rejected;
    }
    // Read after the accepted candidate, so the comparison below covers the total number of draws,
    // rejected pairs included.
    const int next = std::rand();

    std::srand(seed);
    Food food{1, 0, 0, 0, 0, 0};
    relocateFood(food, snake, stats, barriers);
    EXPECT_EQ(food.row, row);
    EXPECT_EQ(food.col, col);
    expectConsistent(food);
    EXPECT_EQ(std::rand(), next);
  }
  EXPECT_GT(rejected, 0); // the replay did go through rejections
}

TEST_F(Relocation, CandidateOnTheLowerRightCellOfABarrierIsRejected) {
  // One barrier, one snake part far away: find a seed whose first candidate is
  // the barrier's (bx + 20, by + 20) cell, and one whose first is diagonal to it.
  barriers[0] = Barrier{200, 190, 1};
  lay({{640, 470}});
  const struct {
    int row, col;
    bool accepted;
  } targets[] = {{6, 8, false}, {7, 9, true}};
  for (const auto &t : targets) {
    bool found = false;
    // A given pair comes up about once in 600 seeds, so the bound leaves ample room. The check of
    // found below keeps the test from passing without having tried the cell.
    for (unsigned seed = 1; seed < 200000 && !found; ++seed) {
      std::srand(seed);
      const int row = std::rand() % 20;
      const int col = std::rand() % 30;
      if (row != t.row || col != t.col) {
        continue;
      }
      found = true;
      std::srand(seed);
      Food food{1, 0, 0, 0, 0, 0};
      relocateFood(food, snake, stats, barriers);
      EXPECT_EQ(food.row == t.row && food.col == t.col, t.accepted) << seed;
    }
    EXPECT_TRUE(found) << t.row << "," << t.col;
  }
}

// With a part in each of the twenty rows no candidate can avoid the snake's rows, so a search
// insisting on that would never end. The test therefore asks for less: a cell that is neither on a
// part nor on a barrier.
TEST_F(Relocation, SnakeInAllTwentyRowsStillGetsFoodOnAFreeCell) {
  // Twenty-one parts: down column 5 through every row, then one step right.
  std::vector<Point> parts;
  for (int row = 0; row < 20; ++row) {
    parts.push_back({cellX(5), cellY(row)});
  }
  parts.push_back({cellX(6), cellY(19)});
  for (int level : {1, 10}) {
    SCOPED_TRACE("level " + std::to_string(level));
    buildLevel(barriers, level);
    lay(parts);
    for (unsigned seed = 1; seed <= 100; ++seed) {
      SCOPED_TRACE(seed);
      std::srand(seed);
      Food food{1, 0, 0, 0, 0, 0};
      relocateFood(food, snake, stats, barriers);
      expectConsistent(food);
      EXPECT_FALSE(onSnake(food.x, food.y)) << food.x << "," << food.y;
      EXPECT_FALSE(onBarrier(food.x, food.y)) << food.x << "," << food.y;
    }
  }
}

// The food's first field, active, is 0 here and both calls are still expected, so drawing doesn't
// depend on it. Passing false keeps the drawing calls from reaching the library.
TEST(DrawFood, LooksLikeABodyPart) {
  const Food food{0, 4, 7, 200, 170, 1};
  startRecordingCalls(false);
  drawFood(food);
  const std::vector<LibraryCall> calls = stopRecordingCalls();
  ASSERT_EQ(calls.size(), 2u);
  unsigned char r, g, b;
  EXPECT_EQ(calls[0].name, "al_draw_filled_circle");
  EXPECT_EQ(calls[0].args, (std::vector<float>{200, 170, 10}));
  al_unmap_rgb(calls[0].color, &r, &g, &b);
  EXPECT_TRUE(r == 252 && g == 192 && b == 13);
  EXPECT_EQ(calls[1].name, "al_draw_circle");
  EXPECT_EQ(calls[1].args, (std::vector<float>{200, 170, 10, 2}));
  al_unmap_rgb(calls[1].color, &r, &g, &b);
  EXPECT_TRUE(r == 0 && g == 0 && b == 0);
}

} // namespace
