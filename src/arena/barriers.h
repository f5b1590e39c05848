// The level barriers: blocks of 2 x 2 cells from level 2 on.
#pragma once

#include "arena/arena_records.h"

// Fills the two layout tables with the fixed barrier positions (the centre of
// each barrier's top-left cell).
void fillBarrierLayout(BarrierLayout &layout);

// Number of barriers in force at a level 2 to 10; 0 for any other level.
int32_t barrierCountForLevel(int32_t level);

// Writes the level's barriers into the list and sets its count. Levels outside
// 2 to 10 leave the list untouched.
void buildBarriers(const BarrierLayout &layout, int32_t level, Barrier barriers[]);

// Draws the barriers in force as 2 x 2 clusters of grey balls.
void drawBarriers(const Barrier barriers[]);

// The one barrier rule: a position is blocked when it equals one of the four
// cell centres of a barrier in force, exactly.
bool isOnBarrier(const Barrier barriers[], int32_t x, int32_t y);
