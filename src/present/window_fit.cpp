/*
 * Turns the window's size into a scale and offsets kept in state.fit, and sets drawing up to
 * match. A window with room for the picture gets a transform on the back buffer; a smaller one
 * gets an off-screen canvas that showBackBuffer shrinks onto the window. Whether fit.canvas is
 * null tells the showing and bar-clearing code which of the two is in use, so a refit must keep it
 * in step with the scale.
 */
#include "present/window_fit.h"

#include <algorithm>

namespace {

// The transform belongs to the target bitmap, so the target is set first, and it stays set
// afterwards. Scaling before moving keeps x and y in window pixels.
void useTransform(ALLEGRO_BITMAP *target, float scale, float x, float y) {
  al_set_target_bitmap(target);
  ALLEGRO_TRANSFORM t;
  al_identity_transform(&t);
  al_scale_transform(&t, scale, scale);
  al_translate_transform(&t, x, y);
  al_use_transform(&t);
}

// The whole back buffer black, the bars included, then drawing kept to the
// picture's own area again.
void clearWholeWindow(GameState &state) {
  const WindowFit &fit = state.fit;
  ALLEGRO_BITMAP *back = al_get_backbuffer(state.display);
  ALLEGRO_BITMAP *target = al_get_target_bitmap();
  al_set_target_bitmap(back);
  // Clearing obeys the clipping rectangle, so the bars would be missed without this reset.
  al_reset_clipping_rectangle();
  al_clear_to_color(al_map_rgb(0, 0, 0));
  if (fit.scale >= 1) {
    al_set_clipping_rectangle(fit.offsetX, fit.offsetY, windowWidth * fit.scale,
                              windowHeight * fit.scale);
  }
  al_set_target_bitmap(target);
}

void releaseCanvas(GameState &state) {
  WindowFit &fit = state.fit;
  if (fit.canvas == nullptr) {
    return;
  }
  // A bitmap must not be destroyed while it is the drawing target.
  if (al_get_target_bitmap() == fit.canvas) {
    al_set_target_backbuffer(state.display);
  }
  al_destroy_bitmap(fit.canvas);
  fit.canvas = nullptr;
}

} // namespace

void choosePictureFit(int32_t width, int32_t height, WindowFit &fit) {
  // A window of 1500 x 1100 gives min(2, 2) = 2, with offsets of 50 and 20. A scale of 0 means the
  // picture does not fit at its own size, and shrink is used instead: 350 x 530 gives 0.5 and
  // offsets of 0 and 132.
  fit.scale = std::min(width / windowWidth, height / windowHeight);
  if (fit.scale >= 1) {
    fit.shrink = 1.0f;
    fit.offsetX = (width - windowWidth * fit.scale) / 2;
    fit.offsetY = (height - windowHeight * fit.scale) / 2;
    return;
  }
  fit.shrink =
      std::min(static_cast<float>(width) / windowWidth, static_cast<float>(height) / windowHeight);
  fit.offsetX = static_cast<int32_t>((width - windowWidth * fit.shrink) / 2);
  fit.offsetY = static_cast<int32_t>((height - windowHeight * fit.shrink) / 2);
}

void fitPictureToWindow(GameState &state) {
  WindowFit &fit = state.fit;
  ALLEGRO_BITMAP *back = al_get_backbuffer(state.display);
  choosePictureFit(al_get_display_width(state.display), al_get_display_height(state.display), fit);
  fit.barsToClear = 2; // both buffers of the window
  if (fit.scale >= 1) {
    releaseCanvas(state);
    useTransform(back, static_cast<float>(fit.scale), static_cast<float>(fit.offsetX),
                 static_cast<float>(fit.offsetY));
    clearWholeWindow(state);
    return;
  }
  // Smaller than the picture: drawn at its own size, then shrunk smoothly.
  useTransform(back, 1.0f, 0.0f, 0.0f);
  al_reset_clipping_rectangle();
  // The canvas has the picture's fixed size, so one made for an earlier small window serves again.
  // Bitmaps take their filter flags when created; the old flags are put back so that later bitmaps
  // are not affected.
  if (fit.canvas == nullptr) {
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(flags | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
    fit.canvas = al_create_bitmap(windowWidth, windowHeight);
    al_set_new_bitmap_flags(flags);
  }
  if (fit.canvas == nullptr) {
    // No canvas to be had: drawn straight at the smaller scale.
    useTransform(back, fit.shrink, static_cast<float>(fit.offsetX),
                 static_cast<float>(fit.offsetY));
    clearWholeWindow(state);
    return;
  }
  clearWholeWindow(state);
  // The canvas stays the target, so the frames that follow are drawn into it.
  al_set_target_bitmap(fit.canvas);
  al_clear_to_color(al_map_rgb(0, 0, 0));
}

void acknowledgeWindowResize(GameState &state) {
  // Comes first: the display reports its new size only once the resize is acknowledged, and the
  // fit reads that size.
  al_acknowledge_resize(state.display);
  fitPictureToWindow(state);
}

void showBackBuffer(GameState &state) {
  WindowFit &fit = state.fit;
  if (fit.canvas != nullptr) {
    ALLEGRO_BITMAP *back = al_get_backbuffer(state.display);
    al_set_target_bitmap(back);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_draw_scaled_bitmap(fit.canvas, 0, 0, windowWidth, windowHeight,
                          static_cast<float>(fit.offsetX), static_cast<float>(fit.offsetY),
                          windowWidth * fit.shrink, windowHeight * fit.shrink, 0);
    al_flip_display();
    // The next frame must go into the canvas again, not onto the back buffer.
    al_set_target_bitmap(fit.canvas);
    return;
  }
  al_flip_display();
}

void clearBarsIfDue(GameState &state) {
  WindowFit &fit = state.fit;
  // With a canvas, showBackBuffer clears the whole window at every show, so no bars are owed.
  if (fit.barsToClear > 0 && fit.canvas == nullptr) {
    fit.barsToClear -= 1;
    clearWholeWindow(state);
  }
}
