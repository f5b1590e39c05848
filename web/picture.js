// Put before the generated loader (--pre-js). The browser's Allegro has no
// JPEG decoder: the browser's own decodes each .jpg file of the game's data
// while the data is unpacked, before main runs, and keeps its R, G, B, A
// bytes, as the file has them (no colour management, no premultiplied
// alpha), for the game's loader (src/platform/browser_picture.cpp) to copy.
// A file the browser cannot decode is kept all the same, with no pixels: the
// game then says the picture is damaged.
Module['rivalsnakePictures'] = {};
// The sounds are the game's to decode: no audio elements made of them (each
// would keep the runtime alive for seconds).
Module['noAudioDecoding'] = true;
Module['preloadPlugins'] = Module['preloadPlugins'] || [];
// Ahead of the packager's own image plugin, which keeps only a canvas.
Module['preloadPlugins'].unshift({
  'canHandle': function (name) {
    return /\.jpg$/i.test(name);
  },
  'handle': function (bytes, name, onload) {
    createImageBitmap(new Blob([bytes], { type: 'image/jpeg' }),
                      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' }).then(function (image) {
      var canvas = new OffscreenCanvas(image.width, image.height);
      var context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(image, 0, 0);
      Module['rivalsnakePictures'][name] = context.getImageData(0, 0, image.width, image.height);
      image.close();
    }).catch(function (error) {
      err('The browser cannot decode ' + name + ': ' + error);
    }).then(function () {
      onload(bytes);
    });
  }
});
