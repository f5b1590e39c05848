#include "arena/board_layer.h"

#include "arena/barriers.h"
#include "arena/board.h"

#include <allegro5/allegro_primitives.h>

#include <cstring>

namespace {

// The field's inside, clear of the wall's strokes, is plain white but for the
// barriers: it is filled rather than copied, since copying a picture costs a
// software renderer far more per pixel than filling.
constexpr int insideLeft = 52;
constexpr int insideTop = 82;
constexpr int insideRight = 648;
constexpr int insideBottom = 478;
// A barrier's four balls with their outlines, around its top-left cell centre.
constexpr int barrierReach = 11;
constexpr int barrierSpan = 2 * barrierReach + cellPitch;

void copyRegion(ALLEGRO_BITMAP *from, int x, int y, int w, int h) {
  al_draw_bitmap_region(from, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                        static_cast<float>(h), static_cast<float>(x), static_cast<float>(y), 0);
}

// The kept picture is opaque and covers the window, so plain copies and fills,
// with no blending to work out, give the same pixels as drawing it whole.
void copyLayer(const BoardLayer &layer) {
  int op = 0;
  int source = 0;
  int destination = 0;
  al_get_blender(&op, &source, &destination);
  al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
  al_draw_filled_rectangle(insideLeft, insideTop, insideRight, insideBottom,
                           al_map_rgb(255, 255, 255));
  // All copies come from one picture: one batch for the renderer.
  ALLEGRO_BITMAP *board = layer.bitmap;
  al_hold_bitmap_drawing(true);
  copyRegion(board, 0, 0, windowWidth, insideTop);
  copyRegion(board, 0, insideBottom, windowWidth, windowHeight - insideBottom);
  copyRegion(board, 0, insideTop, insideLeft, insideBottom - insideTop);
  copyRegion(board, insideRight, insideTop, windowWidth - insideRight, insideBottom - insideTop);
  for (int32_t k = 0; k < layer.shown.barrierCount; ++k) {
    const Barrier &b = layer.shown.barriers[k];
    copyRegion(board, b.x - barrierReach, b.y - barrierReach, barrierSpan, barrierSpan);
  }
  al_hold_bitmap_drawing(false);
  al_set_blender(op, source, destination);
}

} // namespace

BoardKey boardKeyOf(const BoardFonts &fonts, const PlayerStats *stats, int32_t level,
                    const Barrier barriers[]) {
  BoardKey key{};
  key.fonts = fonts;
  key.lives = stats->lives;
  key.score = stats->score;
  key.length = stats->length;
  key.level = stats->level;
  key.murdered = stats->murdered;
  key.levelArgument = level;
  if (boardIsDrawnAt(level)) {
    key.barrierCount = barriers[0].count;
    for (int32_t k = 0; k < key.barrierCount && k < barrierLayoutSize; ++k) {
      key.barriers[k].x = barriers[k].x;
      key.barriers[k].y = barriers[k].y;
    }
  }
  return key;
}

// Field by field: the record has padding, whose bytes say nothing. Barriers
// past the count are not shown and do not count.
bool sameBoardKey(const BoardKey &a, const BoardKey &b) {
  if (a.fonts.hudFont != b.fonts.hudFont || a.fonts.numberFont != b.fonts.numberFont ||
      a.fonts.symbolFont != b.fonts.symbolFont || a.lives != b.lives || a.score != b.score ||
      a.length != b.length || a.level != b.level || a.murdered != b.murdered ||
      a.levelArgument != b.levelArgument || a.barrierCount != b.barrierCount) {
    return false;
  }
  for (int32_t k = 0; k < a.barrierCount && k < barrierLayoutSize; ++k) {
    if (a.barriers[k].x != b.barriers[k].x || a.barriers[k].y != b.barriers[k].y) {
      return false;
    }
  }
  return true;
}

bool keepBoardPicture(BoardLayer &layer, const BoardKey &key, const BarrierLayout &layout) {
  const bool keepable = key.barrierCount <= barrierLayoutSize;
  if (keepable && layer.bitmap == nullptr) {
    layer.bitmap = layer.room != nullptr ? layer.room : al_create_bitmap(windowWidth, windowHeight);
  }
  if (!keepable || layer.bitmap == nullptr) {
    return false;
  }
  if (!layer.drawn || !sameBoardKey(key, layer.shown)) {
    // The key holds every argument of drawBoard that shows; the barrier list
    // is rebuilt from the level as drawBoard does, into a list of its own.
    const PlayerStats stats{key.lives, key.score, key.length, key.level, key.murdered, 0};
    Barrier barriers[barrierCapacity] = {};
    ALLEGRO_BITMAP *screen = al_get_target_bitmap();
    al_set_target_bitmap(layer.bitmap);
    drawBoard(layout, key.fonts, &stats, key.levelArgument, barriers);
    al_set_target_bitmap(screen);
    layer.shown = key;
    layer.drawn = true;
  }
  return true;
}

void drawBoardOf(BoardLayer &layer, const BoardKey &key, const BarrierLayout &layout) {
  if (!keepBoardPicture(layer, key, layout)) {
    const PlayerStats stats{key.lives, key.score, key.length, key.level, key.murdered, 0};
    Barrier barriers[barrierCapacity] = {};
    drawBoard(layout, key.fonts, &stats, key.levelArgument, barriers);
    return;
  }
  copyLayer(layer);
}

void copyBoardRegions(const BoardLayer &layer, const int32_t regions[][4], int count) {
  for (int k = 0; k < count; ++k) {
    copyRegion(layer.bitmap, regions[k][0], regions[k][1], regions[k][2], regions[k][3]);
  }
}

bool onlyHeadUpBarDiffers(const BoardKey &a, const BoardKey &b, int area[4]) {
  BoardKey numbersAsA = b;
  numbersAsA.lives = a.lives;
  numbersAsA.score = a.score;
  numbersAsA.length = a.length;
  numbersAsA.murdered = a.murdered;
  if (!sameBoardKey(a, numbersAsA)) {
    return false;
  }
  // The bar is drawn over the top 30 pixels; its text may reach a little
  // lower, never into the field.
  area[0] = 0;
  area[1] = 0;
  area[2] = windowWidth;
  area[3] = insideTop;
  return true;
}

void drawBoardLayered(BoardLayer &layer, const BarrierLayout &layout, const BoardFonts &fonts,
                      const PlayerStats *stats, int32_t level, Barrier barriers[]) {
  // The list is rebuilt on every board, as drawBoard does, before it is compared.
  if (boardIsDrawnAt(level)) {
    buildBarriers(layout, level, barriers);
  }
  const BoardKey key = boardKeyOf(fonts, stats, level, barriers);
  if (key.barrierCount > barrierLayoutSize) {
    drawBoard(layout, fonts, stats, level, barriers);
    return;
  }
  drawBoardOf(layer, key, layout);
}

void destroyBoardLayer(BoardLayer &layer) {
  if (layer.bitmap != nullptr && layer.bitmap != layer.room) {
    al_destroy_bitmap(layer.bitmap); // a lent room stays its owner's
  }
  std::memset(&layer, 0, sizeof layer);
}
