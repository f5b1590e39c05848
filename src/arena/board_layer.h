// The board as the game draws it every frame. drawBoard's whole picture is
// kept in a bitmap, drawn there with drawBoard itself, and copied to the
// screen; it is drawn again only when something it shows changes (a number
// of the head-up bar, the level, the barriers). Without a bitmap to keep it
// in, the board is drawn directly.
#pragma once

#include "game/state.h"

// Same arguments, same picture and same barrier list as drawBoard.
void drawBoardLayered(BoardLayer &layer, const int32_t barrierX[], const int32_t barrierY[],
                      ALLEGRO_FONT *hudFont, ALLEGRO_FONT *numberFont, ALLEGRO_FONT *symbolFont,
                      const PlayerStats *stats, int32_t level, Barrier barriers[]);

// Releases the layer's bitmap; it must go before the display does.
void destroyBoardLayer(BoardLayer &layer);
