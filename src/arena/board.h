// The board of every play frame: margin, field, wall, head-up bar and the
// barriers of the level.
#pragma once

#include "arena/arena_records.h"
#include "snake/snake_records.h"

#include <allegro5/allegro_font.h>

// Repaints the whole window: margin, field, the crossed wall squares, the
// head-up bar with its labels and numbers, and at levels 1 to 10 the level's
// barriers, which it rebuilds first. A drawing that acts: the barrier list in
// force is the one it rebuilds.
void drawBoard(const BarrierLayout &layout, const BoardFonts &fonts, const PlayerStats *stats,
               int32_t level, Barrier barriers[]);

// One heart per life, 1 to 5; nothing for any other count.
void drawLives(int32_t lives, const ALLEGRO_FONT *font);

// The energy frame and one green bar per unit of length.
void drawEnergy(int32_t length);
