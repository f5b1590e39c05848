/*
 * Blackens the window from hudHeight down, leaving the strip above as already drawn, then writes
 * both lines over it.
 */
#include "present/game_over_text.h"

#include <allegro5/allegro_primitives.h>

void drawGameOverText(const GameState &state) {
  al_draw_filled_rectangle(0, hudHeight, windowWidth, windowHeight, al_map_rgb(0, 0, 0));
  al_draw_textf(state.bannerFont, al_map_rgb(255, 255, 255), 110, 165, 0, "GAME OVER");
  al_draw_textf(state.boardFonts.hudFont, al_map_rgb(255, 255, 255), 270, 315, 0,
                "Press ESC to EXIT!");
}
