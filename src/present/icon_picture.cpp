#include "present/icon_picture.h"

#include "present/ball_colours.h"
#include "present/supersample.h"

#include <allegro5/allegro_primitives.h>

namespace {

// The design space is 64 x 64 units.
constexpr float units = 64.0f;

struct Cell {
  int col;
  int row;
};

// The field inside the wall, cut into square cells; the balls sit on them as
// the game's balls sit on its 20-pixel cells.
struct Layout {
  float wall;    // width of the grey ring, in units
  int cells;     // cells along each side of the field
  float outline; // black ring of every ball, in units
  bool crosses;  // draw the wall's crossed squares
};

ALLEGRO_COLOR rgb(int r, int g, int b) { return al_map_rgb(r, g, b); }

float cellCentre(const Layout &layout, int index) {
  const float cell = (units - 2 * layout.wall) / layout.cells;
  return layout.wall + cell * (index + 0.5f);
}

void drawBallAt(const Layout &layout, Cell at, ALLEGRO_COLOR fill, float s) {
  const float cell = (units - 2 * layout.wall) / layout.cells;
  const float x = cellCentre(layout, at.col) * s;
  const float y = cellCentre(layout, at.row) * s;
  // As in the game, the ball fills its cell to the edges.
  const float radius = cell / 2 - layout.outline / 2;
  al_draw_filled_circle(x, y, radius * s, fill);
  al_draw_circle(x, y, radius * s, rgb(0, 0, 0), layout.outline * s);
}

// The wall: a grey ring tiled with outlined squares crossed by both
// diagonals, like the margin round the game's field.
void drawWall(const Layout &layout, float s) {
  al_draw_filled_rectangle(0, 0, units * s, units * s, rgb(171, 171, 171));
  if (layout.crosses) {
    const float w = layout.wall;
    const float line = w / 12;
    const int squares = static_cast<int>(units / w + 0.5f);
    for (int i = 0; i < squares; ++i) {
      for (int j = 0; j < squares; ++j) {
        if (i != 0 && j != 0 && i != squares - 1 && j != squares - 1) {
          continue;
        }
        const float x = i * w * s;
        const float y = j * w * s;
        const float d = w * s;
        al_draw_rectangle(x, y, x + d, y + d, rgb(0, 0, 0), line * s);
        al_draw_line(x, y, x + d, y + d, rgb(0, 0, 0), line * s);
        al_draw_line(x, y + d, x + d, y, rgb(0, 0, 0), line * s);
      }
    }
  }
  const float w = layout.wall * s;
  al_draw_filled_rectangle(w, w, units * s - w, units * s - w, rgb(255, 255, 255));
  al_draw_rectangle(w, w, units * s - w, units * s - w, rgb(0, 0, 0), layout.outline * 0.5f * s);
}

} // namespace

void drawIconPicture(int pixels, float scale) {
  const float s = pixels * scale / units;
  al_clear_to_color(al_map_rgba(0, 0, 0, 0));

  // Three cells a side (of 5 pixels at 16): the snake's five balls run up the
  // left and along the top and turn down, a bullet flies from its head at
  // the rival below. The wall shows its crossed squares where there is room.
  Layout layout{2.0f, 3, 2.5f, false};
  if (pixels >= 128) {
    layout = Layout{units / 10, 3, 1.9f, true};
  } else if (pixels >= 64) {
    layout = Layout{4.0f, 3, 1.9f, false};
  } else if (pixels >= 32) {
    layout = Layout{3.0f, 3, 2.5f, false};
  }
  drawWall(layout, s);
  const Cell snake[] = {{0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}};
  for (const Cell &c : snake) {
    drawBallAt(layout, c, snakeYellow(), s);
  }
  drawBallAt(layout, Cell{2, 2}, rivalRed(), s);
  if (pixels >= 32) {
    // As in the game, a bullet is a red dot with no outline, 3/20 of a cell
    // in radius.
    const float cell = (units - 2 * layout.wall) / layout.cells;
    al_draw_filled_circle(cellCentre(layout, 2) * s, cellCentre(layout, 1) * s, cell * 0.15f * s,
                          headRed());
  }
}

ALLEGRO_BITMAP *makeIconPicture(int pixels) {
  // Drawn large and shrunk: the software renderer does not anti-alias. The
  // game draws all six at start-up, so the big bitmaps stay near 512 pixels
  // (about 10 ms for the six in all).
  const int factor = pixels <= 64 ? 8 : pixels <= 128 ? 4 : 2;
  ALLEGRO_STATE saved;
  al_store_state(&saved, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER |
                             ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
  // Memory bitmaps, so the window's icon has the very pixels of the files.
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
  ALLEGRO_BITMAP *small = nullptr;
  ALLEGRO_BITMAP *big = al_create_bitmap(pixels * factor, pixels * factor);
  if (big != nullptr) {
    al_set_target_bitmap(big);
    // Written as they are, so the clear leaves real transparency.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    drawIconPicture(pixels, static_cast<float>(factor));
    small = shrinkBitmap(big, factor);
    al_set_target_bitmap(nullptr);
    al_destroy_bitmap(big);
  }
  al_restore_state(&saved);
  return small;
}
