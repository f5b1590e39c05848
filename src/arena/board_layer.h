// The board as the game draws it every frame. drawBoard's whole picture is
// kept in a bitmap, drawn there with drawBoard itself, and copied to the
// screen; it is drawn again only when something it shows changes (a number
// of the head-up bar, the level, the barriers). Without a bitmap to keep it
// in, the board is drawn directly.
#pragma once

#include "arena/arena_records.h"
#include "snake/snake_records.h"

#include <allegro5/allegro_font.h>

// Same arguments, same picture and same barrier list as drawBoard: it acts as
// drawBoard does, rebuilding the barriers in force. The layer's kept picture
// is drawn again when it shows another board.
void drawBoardLayered(BoardLayer &layer, const BarrierLayout &layout, const BoardFonts &fonts,
                      const PlayerStats *stats, int32_t level, Barrier barriers[]);

// What a board shows, from drawBoard's arguments; barriers as rebuilt for the level.
BoardKey boardKeyOf(const BoardFonts &fonts, const PlayerStats *stats, int32_t level,
                    const Barrier barriers[]);

// Whether two keys show the same board.
bool sameBoardKey(const BoardKey &a, const BoardKey &b);

// The board a key shows, from the kept picture (drawn again first if it shows
// another key: the layer changes, nothing of the game does), or call by call
// without one.
void drawBoardOf(BoardLayer &layer, const BoardKey &key, const BarrierLayout &layout);

// Makes the kept picture show the board of `key`, drawing it again if it
// shows another; false when there is no bitmap to keep it in. Only the layer
// changes: the barriers are rebuilt into a list of its own.
bool keepBoardPicture(BoardLayer &layer, const BoardKey &key, const BarrierLayout &layout);

// Copies the kept picture's pixels in rectangles of the window (x, y, w, h)
// with the blender in force: the picture is opaque, so any blender under
// which an opaque pixel covers what is below puts its pixels back as they
// are. The caller holds the batch, which the ball sprites can join.
void copyBoardRegions(const BoardLayer &layer, const int32_t regions[][4], int count);

// Whether two boards differ at most in the head-up bar's numbers (the
// lives, the score, the length's energy bar, the murders); `area` is then
// the rectangle their pictures can differ in (x, y, w, h).
bool onlyHeadUpBarDiffers(const BoardKey &a, const BoardKey &b, int area[4]);

// Releases the layer's bitmap, unless it is a lent room, and forgets the
// room; it must go before the display does.
void destroyBoardLayer(BoardLayer &layer);
