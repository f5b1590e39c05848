/*
 * Loads a font only once assetLooksWhole accepts its file, and reports a refused file and a failed
 * load alike. The && chain stops at the first failure without touching the later handles, so these
 * must start null for destroyFonts.
 */
#include "present/fonts.h"

#include "core/asset_check.h"

namespace {

bool loadFont(ALLEGRO_FONT *&font, const char *fileName, int size) {
  font = assetLooksWhole(fileName) ? al_load_font(fileName, size, 0) : nullptr;
  if (font == nullptr) {
    reportAssetFailure(fileName);
    return false;
  }
  return true;
}

void destroyFont(ALLEGRO_FONT *&font) {
  if (font != nullptr) {
    al_destroy_font(font);
    font = nullptr;
  }
}

} // namespace

bool loadFonts(GameState &state) {
  return loadFont(state.hudFont, "5cent.ttf", 18) && loadFont(state.numberFont, "font.ttf", 22) &&
         loadFont(state.symbolFont, "val.ttf", 22) && loadFont(state.bannerFont, "5cent.ttf", 90);
}

void destroyFonts(GameState &state) {
  destroyFont(state.hudFont);
  destroyFont(state.numberFont);
  destroyFont(state.symbolFont);
  destroyFont(state.bannerFont);
}
