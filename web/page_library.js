// Library functions of the page that replace emscripten's own.
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas's pixels by this ratio. A phone's 3 would draw 2.25 times the pixels of
  // 2 in every frame for a sharpness few can see on a screen that small; 2 keeps frames smooth.
  emscripten_get_device_pixel_ratio: function () {
    return Math.min(window.devicePixelRatio || 1, 2);
  },
});
