#include "arena/board_layer.h"

#include "arena/barriers.h"
#include "arena/board.h"

namespace {

bool showsBarriers(const BoardLayer &layer, const Barrier barriers[], int32_t count) {
  if (!layer.drawn || layer.shownCount != count) {
    return false;
  }
  for (int32_t k = 0; k < count; ++k) {
    if (layer.shown[k].x != barriers[k].x || layer.shown[k].y != barriers[k].y) {
      return false;
    }
  }
  return true;
}

// Draws the level's unchanging part into the layer; false when no bitmap can
// be had, and the board is then drawn directly.
bool redrawLayer(BoardLayer &layer, ALLEGRO_FONT *hudFont, const Barrier barriers[],
                 int32_t count) {
  if (layer.bitmap == nullptr) {
    layer.bitmap = al_create_bitmap(windowWidth, windowHeight);
    if (layer.bitmap == nullptr) {
      return false;
    }
  }
  ALLEGRO_BITMAP *screen = al_get_target_bitmap();
  al_set_target_bitmap(layer.bitmap);
  drawBoardBackdrop(hudFont);
  if (count > 0) {
    drawBarriers(barriers);
  }
  al_set_target_bitmap(screen);
  layer.shownCount = count;
  for (int32_t k = 0; k < count; ++k) {
    layer.shown[k] = barriers[k];
  }
  layer.drawn = true;
  return true;
}

} // namespace

void drawBoardLayered(BoardLayer &layer, const int32_t barrierX[], const int32_t barrierY[],
                      ALLEGRO_FONT *hudFont, ALLEGRO_FONT *numberFont, ALLEGRO_FONT *symbolFont,
                      const PlayerStats *stats, int32_t level, Barrier barriers[]) {
  const bool barrierStage = level >= 1 && level <= 10;
  if (barrierStage) {
    buildBarriers(barrierX, barrierY, level, barriers);
  }
  const int32_t count = barrierStage && barriers[0].count > 0 ? barriers[0].count : 0;
  const bool cacheable = count <= barrierLayoutSize;
  if (cacheable &&
      (showsBarriers(layer, barriers, count) || redrawLayer(layer, hudFont, barriers, count))) {
    al_draw_bitmap(layer.bitmap, 0, 0, 0);
    drawHeadUpValues(hudFont, numberFont, symbolFont, stats);
    return;
  }
  drawBoardBackdrop(hudFont);
  drawHeadUpValues(hudFont, numberFont, symbolFont, stats);
  if (barrierStage) {
    drawBarriers(barriers);
  }
}

void destroyBoardLayer(BoardLayer &layer) {
  if (layer.bitmap != nullptr) {
    al_destroy_bitmap(layer.bitmap);
  }
  layer = BoardLayer{};
}
