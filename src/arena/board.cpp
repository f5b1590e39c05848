/*
 * Paints the board back to front onto whichever bitmap is Allegro's current target, so the same
 * code can fill the screen or a kept picture. Later shapes cover earlier ones, which makes the
 * order of calls in drawBoard part of the result. The figures in the bar come from the stats
 * record, while the barriers follow the separate level argument.
 */
#include "arena/board.h"

#include "arena/barriers.h"

#include <allegro5/allegro_primitives.h>

namespace {

ALLEGRO_COLOR marginGrey() { return al_map_rgb(171, 171, 171); }
ALLEGRO_COLOR white() { return al_map_rgb(255, 255, 255); }
ALLEGRO_COLOR black() { return al_map_rgb(0, 0, 0); }

constexpr float wallThickness = 2.0f;
constexpr int32_t wallSquare = 50;

// The margin around the field is tiled with crossed squares; the field itself
// gets none. Visited column by column, top to bottom.
void drawWall() {
  for (int32_t x = 0; x <= fieldRight; x += wallSquare) {
    for (int32_t y = hudHeight; y <= fieldBottom; y += wallSquare) {
      // Only squares in the first or last column or row pass. The equality tests rely on the steps
      // of wallSquare landing exactly on fieldRight and fieldBottom.
      if (x != 0 && x != fieldRight && y != hudHeight && y != fieldBottom) {
        continue;
      }
      const float x1 = static_cast<float>(x);
      const float y1 = static_cast<float>(y);
      const float x2 = x1 + wallSquare;
      const float y2 = y1 + wallSquare;
      al_draw_rectangle(x1, y1, x2, y2, black(), wallThickness);
      al_draw_line(x1, y1, x2, y2, black(), wallThickness);
      al_draw_line(x1, y2, x2, y1, black(), wallThickness);
    }
  }
}

// A number with a grey shadow one pixel right and below.
void drawShadowedNumber(const ALLEGRO_FONT *font, float x, float y, int32_t value,
                        ALLEGRO_COLOR face) {
  // The shadow goes first so that the coloured face lies over it.
  al_draw_textf(font, marginGrey(), x + 1, y + 1, 0, "%i", value);
  al_draw_textf(font, face, x, y, 0, "%i", value);
}

} // namespace

void drawLives(int32_t lives, const ALLEGRO_FONT *font) {
  static const char *const hearts[] = {"v", "vv", "vvv", "vvvv", "vvvvv"};
  // The bounds keep the index inside the table of hearts: 3 lives read entry 2, "vvv", and 0 lives
  // draw nothing.
  if (lives < 1 || lives > startLives) {
    return;
  }
  al_draw_textf(font, al_map_rgb(255, 0, 0), 50, 4, 0, "%s", hearts[lives - 1]);
}

void drawEnergy(int32_t length) {
  al_draw_rectangle(430, 7, 530, 21, black(), 2);
  for (int32_t k = 0; k < length; ++k) {
    // Bars are 4 wide and 4 apart, so they join into one strip: length 21 puts the last centre at
    // 513 and fills 431 to 515.
    const float x = static_cast<float>(433 + 4 * k);
    al_draw_line(x, 8, x, 20, al_map_rgb(0, 255, 0), 4);
  }
}

void drawBoard(const BarrierLayout &layout, const BoardFonts &fonts, const PlayerStats *stats,
               int32_t level, Barrier barriers[]) {
  al_draw_filled_rectangle(0, hudHeight, windowWidth, windowHeight, marginGrey());
  al_draw_filled_rectangle(fieldLeft, fieldTop, fieldRight, fieldBottom, white());
  drawWall();

  // The head-up bar covers the top edge of the wall's first row.
  al_draw_filled_rectangle(0, 0, windowWidth, hudHeight, white());
  al_draw_rectangle(2, 2, 698, 28, black(), 2);
  al_draw_line(3, 26, 697, 26, marginGrey(), 2);
  al_draw_line(696, 3, 696, 25, marginGrey(), 2);

  al_draw_textf(fonts.hudFont, black(), 540, 3, 0, "SCORE:");
  drawShadowedNumber(fonts.numberFont, 610, 0, stats->score, al_map_rgb(0, 0, 255));
  al_draw_textf(fonts.hudFont, black(), 5, 3, 0, "LIVE:");
  drawLives(stats->lives, fonts.symbolFont);
  al_draw_textf(fonts.hudFont, black(), 130, 3, 0, "LEVEL:");
  drawShadowedNumber(fonts.numberFont, 185, 0, stats->level, al_map_rgb(255, 0, 0));
  al_draw_textf(fonts.hudFont, black(), 215, 3, 0, "MURDERED:");
  drawShadowedNumber(fonts.numberFont, 320, 0, stats->murdered, al_map_rgb(255, 0, 0));
  al_draw_textf(fonts.hudFont, black(), 350, 3, 0, "ENERGY:");
  drawEnergy(stats->length);

  // The list is rebuilt before it is drawn, so the blocks shown match those isOnBarrier tests. At
  // level 1 buildBarriers returns early, and drawBarriers uses whatever count the list already
  // holds.
  if (boardIsDrawnAt(level)) {
    buildBarriers(layout, level, barriers);
    drawBarriers(barriers);
  }
}
