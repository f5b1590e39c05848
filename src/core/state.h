// What every layer shares: the window's and the field's geometry, the
// heading and quadrant codes, the capacities and rules' constants, and the two
// flags that operations of several subsystems read and write directly. Each
// module keeps its own records (snake/, rival/, bullets/, arena/, present/);
// GameState is composed of them in game/game_state.h.
#pragma once

#include <cstdint>

// Window and play field geometry, in window pixels.
constexpr int32_t windowWidth = 700;
constexpr int32_t windowHeight = 530;
constexpr int32_t hudHeight = 30;
constexpr int32_t fieldLeft = 50;
constexpr int32_t fieldTop = 80;
constexpr int32_t fieldRight = 650;
constexpr int32_t fieldBottom = 480;
constexpr int32_t cellPitch = 20;
constexpr int32_t gridColumns = 30;
constexpr int32_t gridRows = 20;
// Centre of the cell in column 0, row 0; cell (c, r) is at
// (firstCellX + 20c, firstCellY + 20r).
constexpr int32_t firstCellX = 60;
constexpr int32_t firstCellY = 90;
constexpr float partRadius = 10.0f;
constexpr float outlineThickness = 2.0f;

// Heading codes, shared by the snake's head, the bullets and the rival.
constexpr int32_t headingUp = 0;
constexpr int32_t headingDown = 1;
constexpr int32_t headingLeft = 2;
constexpr int32_t headingRight = 3;

// Quadrant codes: the field cut in four at x 350 and y 270.
constexpr int32_t quadrantTopLeft = 1;
constexpr int32_t quadrantTopRight = 2;
constexpr int32_t quadrantBottomLeft = 3;
constexpr int32_t quadrantBottomRight = 4;

// Capacities of the fixed arrays.
constexpr int snakeCapacity = 50;
constexpr int rivalCapacity = 15;
constexpr int bulletCapacity = 5;
constexpr int rivalMoveCount = 4;
constexpr int barrierCapacity = 30;
constexpr int barrierLayoutSize = 18;

// Game rules that several subsystems share.
constexpr int32_t startLives = 5;
constexpr int32_t startLength = 3;
constexpr int32_t levelUpLength = 22;
constexpr int32_t rivalLength = 5;
constexpr int32_t bulletSpeed = 10;
// A blocked candidate's distance: larger than any distance within the field.
constexpr int32_t blockedDistance = 1001;
constexpr int32_t playerMovePeriod = 9;
constexpr int32_t rivalMovePeriod = 12;
constexpr double tickPeriod = 1.0 / 60.0;
// The board, the head-up bar and the barriers are drawn at levels 1 to 10;
// from level 11 on none is drawn and the barriers of level 10 stay in force.
constexpr int32_t lastBoardLevel = 10;
constexpr bool boardIsDrawnAt(int32_t level) { return level >= 1 && level <= lastBoardLevel; }

struct HeadingFlags {
  bool up;
  bool down;
  bool left;
  bool right;
};

struct Point {
  int32_t x;
  int32_t y;
};

// Program-wide: read and written directly by operations of several subsystems.
extern HeadingFlags headingFlags;
extern bool rivalSpawnEnabled;

// Cell centre of a grid column or row.
inline int32_t cellX(int32_t col) { return firstCellX + cellPitch * col; }
inline int32_t cellY(int32_t row) { return firstCellY + cellPitch * row; }

// The heading flags pointing one way only.
HeadingFlags headingOnly(int32_t heading);

// One step the way a heading code points, as -1, 0 or 1 along each axis;
// {0, 0} for a code that is no heading.
Point headingStep(int32_t heading);

// Quadrant code of a position: left when x <= 350, top when y <= 270.
int32_t quadrantOf(int32_t x, int32_t y);

// Whether (x, y) lies inside the rectangle of the play field, edges included.
bool insideField(int32_t x, int32_t y);
