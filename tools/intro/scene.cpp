#include "scene.h"

#include <allegro5/allegro_primitives.h>

#include <cmath>
#include <initializer_list>

namespace {

// Everything below is laid out in pixels of the final picture, which are the
// window's pixels; S scales to the big bitmap being drawn.
float S = 1.0f;
float px(float v) { return v * S; }

ALLEGRO_COLOR rgb(int r, int g, int b) { return al_map_rgb(r, g, b); }
const ALLEGRO_COLOR blackColour = {0, 0, 0, 1};
const ALLEGRO_COLOR whiteColour = {1, 1, 1, 1};
ALLEGRO_COLOR grey() { return rgb(171, 171, 171); }
ALLEGRO_COLOR yellow() { return rgb(252, 192, 13); }
ALLEGRO_COLOR rivalRed() { return rgb(252, 0, 0); }

// The field's cells, as the game numbers them: centres at 60 + 20 col and
// 90 + 20 row.
struct Cell {
  int col;
  int row;
};
float cellX(int col) { return 60.0f + 20.0f * col; }
float cellY(int row) { return 90.0f + 20.0f * row; }

// A ball as the game draws it: radius 10, a black outline 2 thick.
void drawBall(float x, float y, ALLEGRO_COLOR fill) {
  al_draw_filled_circle(px(x), px(y), px(10), fill);
  al_draw_circle(px(x), px(y), px(10), blackColour, px(2));
}

void drawBalls(const Cell *cells, int count, ALLEGRO_COLOR fill) {
  for (int i = 0; i < count; ++i)
    drawBall(cellX(cells[i].col), cellY(cells[i].row), fill);
}

// The grey margin, the white field and the wall of 50-pixel squares crossed
// by their diagonals round it.
void drawBoard() {
  al_draw_filled_rectangle(0, px(30), px(700), px(530), grey());
  al_draw_filled_rectangle(px(50), px(80), px(650), px(480), whiteColour);
  for (int x = 0; x <= 650; x += 50) {
    for (int y = 30; y <= 480; y += 50) {
      if (x != 0 && x != 650 && y != 30 && y != 480)
        continue;
      al_draw_rectangle(px(x), px(y), px(x + 50), px(y + 50), blackColour, px(2));
      al_draw_line(px(x), px(y), px(x + 50), px(y + 50), blackColour, px(2));
      al_draw_line(px(x), px(y + 50), px(x + 50), px(y), blackColour, px(2));
    }
  }
}

void drawShadowedNumber(const ALLEGRO_FONT *font, float x, float y, const char *text,
                        ALLEGRO_COLOR face) {
  al_draw_text(font, grey(), px(x + 1), px(y + 1), 0, text);
  al_draw_text(font, face, px(x), px(y), 0, text);
}

// The head-up bar as the game shows it at this moment: four lives, level 2,
// two kills, a snake of 9 and the score.
void drawHeadUpBar(const IntroFonts &f) {
  al_draw_filled_rectangle(0, 0, px(700), px(30), whiteColour);
  al_draw_rectangle(px(2), px(2), px(698), px(28), blackColour, px(2));
  al_draw_line(px(3), px(26), px(697), px(26), grey(), px(2));
  al_draw_line(px(696), px(3), px(696), px(25), grey(), px(2));
  al_draw_text(f.hud, blackColour, px(540), px(3), 0, "SCORE:");
  drawShadowedNumber(f.number, 610, 0, "260", rgb(0, 0, 255));
  al_draw_text(f.hud, blackColour, px(5), px(3), 0, "LIVE:");
  al_draw_text(f.symbol, rgb(255, 0, 0), px(50), px(4), 0, "vvvv");
  al_draw_text(f.hud, blackColour, px(130), px(3), 0, "LEVEL:");
  drawShadowedNumber(f.number, 185, 0, "2", rgb(255, 0, 0));
  al_draw_text(f.hud, blackColour, px(215), px(3), 0, "MURDERED:");
  drawShadowedNumber(f.number, 320, 0, "2", rgb(255, 0, 0));
  al_draw_text(f.hud, blackColour, px(350), px(3), 0, "ENERGY:");
  al_draw_rectangle(px(430), px(7), px(530), px(21), blackColour, px(2));
  for (int k = 0; k < 9; ++k)
    al_draw_line(px(433 + 4 * k), px(8), px(433 + 4 * k), px(20), rgb(0, 255, 0), px(4));
}

// The barrier block of level 2: four barriers of 2 x 2 balls in the middle of
// the field, each with its lighter top-left ball.
void drawBarriers() {
  const int corners[4][2] = {{320, 250}, {360, 250}, {320, 290}, {360, 290}};
  for (const auto &c : corners) {
    const float x = static_cast<float>(c[0]);
    const float y = static_cast<float>(c[1]);
    drawBall(x, y, rgb(190, 190, 190));
    drawBall(x + 20, y, grey());
    drawBall(x, y + 20, grey());
    drawBall(x + 20, y + 20, grey());
  }
}

// Text with a solid black outline, drawn as shifted copies under the colour,
// over a grey shadow like the head-up numbers' one.
void drawOutlinedText(const ALLEGRO_FONT *font, ALLEGRO_COLOR color, float x, float y,
                      const char *text, float outline) {
  const float twoPi = 6.28318530718f;
  al_draw_text(font, grey(), px(x + 4), px(y + 4), 0, text);
  for (int i = 0; i < 24; ++i) {
    float a = twoPi * i / 24;
    al_draw_text(font, blackColour, px(x + outline * std::cos(a)), px(y + outline * std::sin(a)), 0,
                 text);
  }
  al_draw_text(font, color, px(x), px(y), 0, text);
}

// "RIVAL" in the rival's red and "SNAKE" in the snake's yellow, ringed in
// black like the balls.
void drawTitle(const IntroFonts &f) {
  const char *left = "RIVAL ";
  const char *right = "SNAKE";
  float wl = al_get_text_width(f.title, left) / S;
  float wr = al_get_text_width(f.title, right) / S;
  float x = (introWidth - wl - wr) / 2;
  float y = 84;
  drawOutlinedText(f.title, rivalRed(), x, y, left, 3.0f);
  drawOutlinedText(f.title, yellow(), x + wl, y, right, 3.0f);
}

// A key cap: white with a black frame and a grey lower edge, like the
// head-up bar; returns its width.
float drawCap(float x, float y, float w) {
  const float h = 26;
  al_draw_filled_rounded_rectangle(px(x), px(y + 3), px(x + w), px(y + h + 3), px(4), px(4),
                                   grey());
  al_draw_filled_rounded_rectangle(px(x), px(y), px(x + w), px(y + h), px(4), px(4), whiteColour);
  al_draw_rounded_rectangle(px(x), px(y), px(x + w), px(y + h + 3), px(4), px(4), blackColour,
                            px(2));
  return w;
}

float drawKey(const IntroFonts &f, float x, float y, const char *key) {
  float w = al_get_text_width(f.key, key) / S + 16;
  drawCap(x, y, w);
  al_draw_text(f.key, blackColour, px(x + w / 2), px(y + (26 - keySize * 1.17f) / 2),
               ALLEGRO_ALIGN_CENTRE, key);
  return w;
}

// A key cap with a black arrow head pointing along (dx, dy).
float drawArrowKey(float x, float y, int dx, int dy) {
  const float w = 26;
  drawCap(x, y, w);
  const float cx = x + w / 2, cy = y + 13;
  const float tip = 7, back = 5, half = 6;
  // The tip along the direction, the two back corners across it.
  al_draw_filled_triangle(px(cx + tip * dx), px(cy + tip * dy), px(cx - back * dx - half * dy),
                          px(cy - back * dy - half * dx), px(cx - back * dx + half * dy),
                          px(cy - back * dy + half * dx), blackColour);
  return w;
}

void drawAction(const IntroFonts &f, float x, float y, const char *action) {
  al_draw_text(f.action, blackColour, px(x), px(y + (26 - actionSize * 1.17f) / 2 + 1), 0, action);
}

// The legend, on a white card framed in black like the head-up bar.
void drawKeys(const IntroFonts &f) {
  const float x0 = 128, y0 = 384, x1 = 572, y1 = 468;
  al_draw_filled_rectangle(px(x0 + 3), px(y0 + 3), px(x1 + 3), px(y1 + 3), grey());
  al_draw_filled_rectangle(px(x0), px(y0), px(x1), px(y1), whiteColour);
  al_draw_rectangle(px(x0), px(y0), px(x1), px(y1), blackColour, px(2));

  const float row1 = y0 + 12, row2 = y0 + 46;
  float x = x0 + 20;
  x += drawKey(f, x, row1, "ENTER");
  drawAction(f, x + 10, row1, "start");
  x = x0 + 20;
  const int dirs[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  for (const auto &d : dirs)
    x += drawArrowKey(x, row2, d[0], d[1]) + 4;
  drawAction(f, x + 6, row2, "steer");

  x = x0 + 262;
  x += drawKey(f, x, row1, "SPACE");
  drawAction(f, x + 10, row1, "shoot");
  x = x0 + 262;
  x += drawKey(f, x, row2, "ESC");
  drawAction(f, x + 10, row2, "quit");
}

} // namespace

void drawIntro(const IntroFonts &fonts, float scale) {
  S = scale;
  al_clear_to_color(whiteColour);
  drawBoard();
  drawHeadUpBar(fonts);
  drawBarriers();

  // A moment of level 2: the snake of 9 has turned right along row 7 and
  // fires at the rival, which comes down column 20 towards the food; two
  // bullets are in flight, 10 pixels a frame from the head.
  static const Cell snake[] = {{9, 7}, {8, 7}, {7, 7},  {6, 7}, {5, 7},
                               {5, 8}, {5, 9}, {5, 10}, {4, 10}};
  static const Cell rival[] = {{21, 9}, {21, 8}, {21, 7}, {21, 6}, {20, 6}};
  drawBall(cellX(24), cellY(12), yellow()); // the food
  drawBalls(snake, sizeof snake / sizeof snake[0], yellow());
  drawBalls(rival, sizeof rival / sizeof rival[0], rivalRed());
  for (float x : {cellX(9) + 50, cellX(9) + 150})
    al_draw_filled_circle(px(x), px(cellY(7)), px(3), rgb(255, 0, 0));

  drawTitle(fonts);
  drawKeys(fonts);
}
