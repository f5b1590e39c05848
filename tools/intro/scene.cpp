#include "scene.h"

#include <allegro5/allegro_primitives.h>

#include <cmath>

namespace {

// Everything below is laid out in pixels of the final picture; S scales to
// the big bitmap being drawn.
float S = 1.0f;
float px(float v) { return v * S; }

// The playing field: 30 x 20 cells of 20 pixels, the size a snake's
// segment has in the game.
constexpr int kCols = 30;
constexpr int kRows = 20;
constexpr float kCell = 20.0f;
constexpr float kFieldX = 50.0f;
constexpr float kFieldY = 112.0f;

struct Cell {
  int col;
  int row;
};

float cell_x(float col) { return kFieldX + kCell * col + kCell / 2; }
float cell_y(float row) { return kFieldY + kCell * row + kCell / 2; }

ALLEGRO_COLOR rgb(int r, int g, int b) { return al_map_rgb(r, g, b); }
// Premultiplied, as Allegro's default blender expects.
ALLEGRO_COLOR rgba(int r, int g, int b, int a) {
  return al_map_rgba(r * a / 255, g * a / 255, b * a / 255, a);
}

const ALLEGRO_COLOR kBlack = {0, 0, 0, 1};

void draw_background() {
  // A deep night-blue gradient, a little greener at the bottom.
  int h = static_cast<int>(px(kIntroHeight));
  for (int y = 0; y < h; ++y) {
    float t = static_cast<float>(y) / h;
    ALLEGRO_COLOR c = al_map_rgb_f(0.04f + 0.02f * t, 0.06f + 0.09f * t, 0.14f + 0.04f * t);
    al_draw_filled_rectangle(0, y, px(kIntroWidth), y + 1, c);
  }
}

void draw_field() {
  float x1 = kFieldX + kCols * kCell;
  float y1 = kFieldY + kRows * kCell;
  al_draw_filled_rounded_rectangle(px(kFieldX - 6), px(kFieldY - 6), px(x1 + 6), px(y1 + 6), px(10),
                                   px(10), rgba(0, 0, 0, 90));
  al_draw_filled_rectangle(px(kFieldX), px(kFieldY), px(x1), px(y1), rgb(16, 30, 44));
  // Chequer the cells faintly and rule the grid so the field reads as 30x20.
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      if ((r + c) % 2 == 0)
        al_draw_filled_rectangle(px(kFieldX + c * kCell), px(kFieldY + r * kCell),
                                 px(kFieldX + (c + 1) * kCell), px(kFieldY + (r + 1) * kCell),
                                 rgb(19, 35, 50));
  ALLEGRO_COLOR line = rgb(30, 52, 70);
  for (int c = 0; c <= kCols; ++c)
    al_draw_line(px(kFieldX + c * kCell), px(kFieldY), px(kFieldX + c * kCell), px(y1), line,
                 px(1));
  for (int r = 0; r <= kRows; ++r)
    al_draw_line(px(kFieldX), px(kFieldY + r * kCell), px(x1), px(kFieldY + r * kCell), line,
                 px(1));
  al_draw_rounded_rectangle(px(kFieldX - 2), px(kFieldY - 2), px(x1 + 2), px(y1 + 2), px(4), px(4),
                            rgb(70, 110, 140), px(3));
}

// One segment exactly as the game draws it: a circle of radius 10 with a
// black outline 2 pixels thick.
void draw_segment(float x, float y, ALLEGRO_COLOR color) {
  al_draw_filled_circle(px(x), px(y), px(10), color);
  al_draw_circle(px(x), px(y), px(10), kBlack, px(2));
}

void draw_eyes(float x, float y, int dx, int dy) {
  // Two eyes set forward on the head, looking where the snake goes.
  float fx = 3.5f * dx, fy = 3.5f * dy;
  float sx = -4.5f * dy, sy = 4.5f * dx;
  for (int side = -1; side <= 1; side += 2) {
    float ex = x + fx + side * sx, ey = y + fy + side * sy;
    al_draw_filled_circle(px(ex), px(ey), px(3.4f), rgb(255, 255, 255));
    al_draw_filled_circle(px(ex + 1.2f * dx), px(ey + 1.2f * dy), px(1.7f), kBlack);
  }
}

// Body from tail to head, so the head is drawn on top; the head looks away
// from the segment behind it.
void draw_snake(const Cell *body, int count, ALLEGRO_COLOR color) {
  for (int i = count - 1; i >= 0; --i)
    draw_segment(cell_x(body[i].col), cell_y(body[i].row), color);
  int dx = body[0].col - body[1].col;
  int dy = body[0].row - body[1].row;
  draw_eyes(cell_x(body[0].col), cell_y(body[0].row), dx, dy);
}

void draw_food(float x, float y) {
  // A green apple with a stem and a leaf, so it reads as food at a glance.
  al_draw_filled_circle(px(x + 1), px(y + 2), px(8), rgba(0, 0, 0, 90));
  al_draw_filled_circle(px(x), px(y), px(8), rgb(90, 205, 70));
  al_draw_circle(px(x), px(y), px(8), kBlack, px(2));
  al_draw_filled_circle(px(x - 3), px(y - 3), px(2.2f), rgb(200, 255, 180));
  al_draw_line(px(x), px(y - 8), px(x + 1.5f), px(y - 12.5f), rgb(90, 55, 20), px(2));
  al_draw_filled_ellipse(px(x + 5), px(y - 11), px(3.5f), px(1.8f), rgb(40, 150, 50));
}

void draw_bullet(float x, float y) {
  // A small red dot with a glow and a fading trail, flying to the right.
  for (int i = 4; i >= 1; --i)
    al_draw_filled_circle(px(x - 5.0f * i), px(y), px(4.5f - 0.8f * i),
                          rgba(255, 150, 60, 200 - 40 * i));
  al_draw_filled_circle(px(x), px(y), px(8), rgba(255, 60, 30, 60));
  al_draw_filled_circle(px(x), px(y), px(4.5f), rgb(252, 0, 0));
  al_draw_circle(px(x), px(y), px(4.5f), rgb(70, 0, 0), px(1.2f));
  al_draw_filled_circle(px(x - 1.3f), px(y - 1.3f), px(1.4f), rgb(255, 200, 190));
}

// Text with a solid outline, drawn as shifted black copies under the colour.
void draw_outlined_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR color, float x, float y, int flags,
                        const char *text, float outline) {
  const float two_pi = 6.28318530718f;
  for (int i = 0; i < 24; ++i) {
    float a = two_pi * i / 24;
    al_draw_text(font, kBlack, px(x + outline * std::cos(a)), px(y + outline * std::sin(a)), flags,
                 text);
  }
  al_draw_text(font, color, px(x), px(y), flags, text);
}

void draw_title(const IntroFonts &f) {
  const char *left = "RIVAL ";
  const char *right = "SNAKE";
  float wl = al_get_text_width(f.title, left) / S;
  float wr = al_get_text_width(f.title, right) / S;
  float x = (kIntroWidth - wl - wr) / 2;
  float y = 16;
  // A soft shadow first, then the two words in the snakes' colours.
  al_draw_text(f.title, rgba(0, 0, 0, 150), px(x + 5), px(y + 6), 0, left);
  al_draw_text(f.title, rgba(0, 0, 0, 150), px(x + wl + 5), px(y + 6), 0, right);
  draw_outlined_text(f.title, rgb(252, 0, 0), x, y, 0, left, 3.5f);
  draw_outlined_text(f.title, rgb(252, 192, 13), x + wl, y, 0, right, 3.5f);
}

// A key cap with its name, then what it does; returns the width used.
float draw_key(const IntroFonts &f, float x, float y, const char *key, const char *action) {
  float kw = al_get_text_width(f.key, key) / S;
  float cap_w = kw + 18;
  float cap_h = 28;
  al_draw_filled_rounded_rectangle(px(x), px(y + 3), px(x + cap_w), px(y + cap_h + 3), px(5), px(5),
                                   rgb(120, 120, 105));
  al_draw_filled_rounded_rectangle(px(x), px(y), px(x + cap_w), px(y + cap_h), px(5), px(5),
                                   rgb(240, 236, 220));
  al_draw_rounded_rectangle(px(x), px(y), px(x + cap_w), px(y + cap_h + 3), px(5), px(5), kBlack,
                            px(1.5f));
  float key_y = y + (cap_h - kKeySize * 1.17f) / 2;
  al_draw_text(f.key, rgb(25, 25, 35), px(x + cap_w / 2), px(key_y), ALLEGRO_ALIGN_CENTRE, key);
  float action_y = y + (cap_h - kActionSize * 1.17f) / 2 + 1;
  al_draw_text(f.action, rgb(255, 255, 255), px(x + cap_w + 10), px(action_y), 0, action);
  return cap_w + 10 + al_get_text_width(f.action, action) / S;
}

void draw_keys(const IntroFonts &f) {
  float x0 = 118, x1 = 582, y0 = 398, y1 = 498;
  al_draw_filled_rounded_rectangle(px(x0), px(y0), px(x1), px(y1), px(12), px(12),
                                   rgba(4, 8, 16, 215));
  al_draw_rounded_rectangle(px(x0), px(y0), px(x1), px(y1), px(12), px(12), rgb(252, 192, 13),
                            px(2));
  draw_key(f, x0 + 28, y0 + 16, "ENTER", "starts");
  draw_key(f, x0 + 28, y0 + 56, "Arrows", "steer");
  draw_key(f, x0 + 262, y0 + 16, "SPACE", "fires");
  draw_key(f, x0 + 262, y0 + 56, "ESC", "quits");
}

} // namespace

void draw_intro(const IntroFonts &fonts, float scale) {
  S = scale;
  draw_background();
  draw_title(fonts);
  draw_field();

  // The player's snake winds up from the lower left and fires at the rival.
  static const Cell player[] = {{13, 5}, {12, 5}, {11, 5}, {10, 5}, {9, 5},  {9, 6},
                                {9, 7},  {9, 8},  {8, 8},  {7, 8},  {6, 8},  {5, 8},
                                {5, 9},  {5, 10}, {4, 10}, {3, 10}, {2, 10}, {2, 11}};
  static const Cell rival[] = {{19, 9}, {20, 9}, {21, 9}, {22, 9}, {23, 9}, {23, 8},
                               {23, 7}, {23, 6}, {23, 5}, {24, 5}, {25, 5}, {26, 5},
                               {26, 4}, {26, 3}, {26, 2}, {25, 2}};
  draw_food(cell_x(16), cell_y(9));
  draw_snake(rival, sizeof rival / sizeof rival[0], rgb(252, 0, 0));
  draw_snake(player, sizeof player / sizeof player[0], rgb(252, 192, 13));
  draw_bullet(cell_x(15) + 4, cell_y(5));
  draw_bullet(cell_x(17) + 14, cell_y(5));
  draw_bullet(cell_x(20) + 4, cell_y(5));

  draw_keys(fonts);
}
