#include "icon.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <cmath>

namespace {

struct Point {
  float x;
  float y;
};

struct Style {
  float body;    // body width in units
  float outline; // black outline around the body, in units
  bool segments; // draw the ball joints of the game's snakes
  bool eye;
};

const ALLEGRO_COLOR kBoard = {0.07f, 0.09f, 0.13f, 1.0f};

ALLEGRO_COLOR rgb(int r, int g, int b) { return al_map_rgb(r, g, b); }

// A thick polyline with round joins and ends.
void draw_tube(const Point *path, int n, float width, ALLEGRO_COLOR c, float s) {
  for (int i = 0; i + 1 < n; ++i)
    al_draw_line(path[i].x * s, path[i].y * s, path[i + 1].x * s, path[i + 1].y * s, c, width * s);
  for (int i = 0; i < n; ++i)
    al_draw_filled_circle(path[i].x * s, path[i].y * s, width * s / 2, c);
}

// Thin dark rings along the body, like the balls the game's snakes are made
// of: one on every corner and evenly spaced between, none under the head.
void draw_joints(const Point *path, int n, const Style &st, float s) {
  const Point head = path[n - 1];
  const float r = st.body / 2 - st.outline / 2;
  for (int i = 0; i + 1 < n; ++i) {
    float dx = path[i + 1].x - path[i].x;
    float dy = path[i + 1].y - path[i].y;
    float len = std::sqrt(dx * dx + dy * dy);
    int balls = static_cast<int>(std::lround(len / st.body));
    if (balls < 1)
      balls = 1;
    for (int k = 0; k < balls; ++k) {
      float x = path[i].x + dx * k / balls;
      float y = path[i].y + dy * k / balls;
      float hx = x - head.x;
      float hy = y - head.y;
      if (std::sqrt(hx * hx + hy * hy) < st.body * 1.2f)
        continue;
      al_draw_circle(x * s, y * s, r * s, rgb(0, 0, 0), st.outline * s * 0.6f);
    }
  }
}

// path[n - 1] is the head; it looks along the last segment.
void draw_snake(const Point *path, int n, ALLEGRO_COLOR body, const Style &st, float s) {
  const Point head = path[n - 1];
  const float headR = st.body * 0.62f;
  draw_tube(path, n, st.body + 2 * st.outline, rgb(0, 0, 0), s);
  al_draw_filled_circle(head.x * s, head.y * s, (headR + st.outline) * s, rgb(0, 0, 0));
  draw_tube(path, n, st.body, body, s);
  if (st.segments)
    draw_joints(path, n, st, s);
  al_draw_filled_circle(head.x * s, head.y * s, headR * s, body);
  if (!st.eye)
    return;
  float dx = head.x - path[n - 2].x;
  float dy = head.y - path[n - 2].y;
  float len = std::sqrt(dx * dx + dy * dy);
  dx /= len;
  dy /= len;
  // Two eyes either side of the heading, a little forward.
  for (int side = -1; side <= 1; side += 2) {
    float ex = head.x + dx * headR * 0.25f - dy * side * headR * 0.45f;
    float ey = head.y + dy * headR * 0.25f + dx * side * headR * 0.45f;
    al_draw_filled_circle(ex * s, ey * s, headR * 0.3f * s, rgb(255, 255, 255));
    al_draw_filled_circle((ex + dx * headR * 0.1f) * s, (ey + dy * headR * 0.1f) * s,
                          headR * 0.16f * s, rgb(0, 0, 0));
  }
}

} // namespace

void draw_icon(int pixels, float scale) {
  // One unit of the design space in target pixels.
  const float s = pixels * scale / kIconUnits;
  const bool small = pixels <= 24;
  const bool medium = pixels <= 48;

  al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
  al_clear_to_color(al_map_rgba(0, 0, 0, 0));

  // The board: dark, rounded, in the game's grey margin.
  const float m = small ? 1.0f : 3.0f;
  const float rim = small ? 4.0f : 3.5f;
  al_draw_filled_rounded_rectangle(m * s, m * s, (kIconUnits - m) * s, (kIconUnits - m) * s, 10 * s,
                                   10 * s, rgb(171, 171, 171));
  al_draw_filled_rounded_rectangle((m + rim) * s, (m + rim) * s, (kIconUnits - m - rim) * s,
                                   (kIconUnits - m - rim) * s, (10 - rim / 2) * s,
                                   (10 - rim / 2) * s, kBoard);

  Style st;
  st.body = small ? 11.0f : (medium ? 9.0f : 8.0f);
  st.outline = small ? 1.5f : 1.5f;
  st.segments = !medium;
  st.eye = !small;

  // The food the two are after.
  if (!small) {
    al_draw_filled_circle(45 * s, 44 * s, 5.5f * s, rgb(0, 0, 0));
    al_draw_filled_circle(45 * s, 44 * s, 4.0f * s, rgb(252, 192, 13));
  }

  // The player: from the bottom left, up and round to the top right.
  if (small) {
    const Point player[] = {{14, 50}, {14, 20}, {42, 20}};
    draw_snake(player, 3, rgb(252, 192, 13), st, s);
    const Point rival[] = {{50, 50}, {34, 50}};
    draw_snake(rival, 2, rgb(252, 0, 0), st, s);
  } else {
    const Point player[] = {{15, 52}, {15, 31}, {29, 31}, {29, 17}, {46, 17}};
    draw_snake(player, 5, rgb(252, 192, 13), st, s);
    const Point rival[] = {{53, 30}, {53, 52}, {36, 52}};
    draw_snake(rival, 3, rgb(252, 0, 0), st, s);
  }
}
