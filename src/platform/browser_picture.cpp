#include "platform/browser_picture.h"

#ifdef __EMSCRIPTEN__
#include <allegro5/allegro.h>
#include <emscripten.h>

namespace {

// The size of the picture the page decoded from the file, or false where it
// decoded none (the file missing, or one the browser could not read).
EM_JS(bool, decodedPictureSize, (const char *fileName, int *width, int *height), {
  var picture = Module['rivalsnakePictures'][PATH_FS.resolve(UTF8ToString(fileName))];
  if (!picture) {
    return false;
  }
  HEAP32[width >> 2] = picture.width;
  HEAP32[height >> 2] = picture.height;
  return true;
});

// Its rows of R, G, B, A bytes into memory `pitch` bytes apart.
EM_JS(void, copyDecodedPicture, (const char *fileName, unsigned char *to, int pitch), {
  var picture = Module['rivalsnakePictures'][PATH_FS.resolve(UTF8ToString(fileName))];
  var row = 4 * picture.width;
  for (var y = 0; y < picture.height; y++) {
    HEAPU8.set(picture.data.subarray(y * row, (y + 1) * row), to + y * pitch);
  }
});

// As the image add-on's JPEG loader: a bitmap of the display's format, its
// pixels written through a lock. Flags about alpha and palettes do not apply.
ALLEGRO_BITMAP *loadDecodedPicture(const char *fileName, int) {
  int width = 0;
  int height = 0;
  if (!decodedPictureSize(fileName, &width, &height)) {
    return nullptr;
  }
  ALLEGRO_BITMAP *bitmap = al_create_bitmap(width, height);
  if (bitmap == nullptr) {
    return nullptr;
  }
  // Byte order R, G, B, A, as the page has them.
  ALLEGRO_LOCKED_REGION *lock =
      al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
  if (lock == nullptr) {
    al_destroy_bitmap(bitmap);
    return nullptr;
  }
  copyDecodedPicture(fileName, static_cast<unsigned char *>(lock->data), lock->pitch);
  al_unlock_bitmap(bitmap);
  return bitmap;
}

} // namespace

bool registerBrowserPictureLoader() {
  return al_register_bitmap_loader(".jpg", loadDecodedPicture);
}
#else
bool registerBrowserPictureLoader() { return true; }
#endif
