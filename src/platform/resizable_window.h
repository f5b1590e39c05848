// Whether the game's window may be resized. A desktop window can be resized by
// its window manager, and the game fits its picture to it; in a browser the
// page fits the canvas to the browser's window itself.
#pragma once

// ALLEGRO_RESIZABLE where the game fits its picture to the window (a desktop
// window, on X11 or Windows), else 0.
int resizableWindowFlag();
