// The board as the game draws it every frame: what changes only with the
// level (margin, field, wall, the head-up bar's strip and its first label,
// the barriers) is drawn once into a bitmap with the same calls as drawBoard
// and copied to the screen; the head-up values are drawn on top each frame.
// The picture is the same as drawBoard's, pixel for pixel: the barriers and
// the head-up values never overlap, so their order does not matter.
#pragma once

#include "game/state.h"

// Same arguments and same picture as drawBoard, plus the layer it keeps.
void drawBoardLayered(BoardLayer &layer, const int32_t barrierX[], const int32_t barrierY[],
                      ALLEGRO_FONT *hudFont, ALLEGRO_FONT *numberFont, ALLEGRO_FONT *symbolFont,
                      const PlayerStats *stats, int32_t level, Barrier barriers[]);

// Releases the layer's bitmap; it must go before the display does.
void destroyBoardLayer(BoardLayer &layer);
