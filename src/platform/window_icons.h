// Whether the window shows the icons the game gives it: a desktop window
// does. A page shows the icons of its web app manifest, and the browser's
// library keeps no window icon: the game draws none there. Known where it is
// called, so that the browser's build leaves the icons' drawing out.
#pragma once

constexpr bool windowShowsIcons() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return true;
#endif
}
