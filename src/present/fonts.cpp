/*
 * Loads the four fonts from three files, the first file serving both the small labels and the
 * banner at different sizes. Loading stops at the first failure, and release skips null pointers,
 * so a half-loaded set can be released too.
 */
#include "present/fonts.h"

#include "core/asset_check.h"

namespace {

bool loadFont(ALLEGRO_FONT *&font, const FontFile &file, int size) {
  const char *needed = file.neededCharacters;
  // A file that fails the check is not handed to Allegro; either failure leaves null and gets the
  // same report.
  font = assetLooksWhole(file.fileName, needed) ? al_load_font(file.fileName, size, 0) : nullptr;
  if (font == nullptr) {
    reportAssetFailure(file.fileName, needed);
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
  const FontFile &display = fontFiles[0], &numbers = fontFiles[1], &symbols = fontFiles[2];
  return loadFont(state.boardFonts.hudFont, display, 18) &&
         loadFont(state.boardFonts.numberFont, numbers, 22) &&
         loadFont(state.boardFonts.symbolFont, symbols, 22) &&
         loadFont(state.bannerFont, display, 90);
}

void destroyFonts(GameState &state) {
  destroyFont(state.boardFonts.hudFont);
  destroyFont(state.boardFonts.numberFont);
  destroyFont(state.boardFonts.symbolFont);
  destroyFont(state.bannerFont);
}
