// JPEG pictures in the browser, decoded by the browser's own image decoder:
// the browser's Allegro is built without libjpeg. The page decodes each .jpg
// file of the game's data before main runs (web/picture.js), and this loader
// hands al_load_bitmap those pixels. Elsewhere the image add-on's own loader
// reads the file.
#pragma once

// Registers the loader for ".jpg" in the browser, after the image add-on has
// started; elsewhere it does nothing. Whether the loader is in place.
bool registerBrowserPictureLoader();
