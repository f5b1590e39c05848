// What the screen does with the game's window. A desktop window keeps
// showing a frame that is not drawn again (until it is covered, which it is
// told of) and can be resized by its window manager. A browser's WebGL canvas
// may come back empty once a frame has been shown, and its page fits the
// canvas to the browser's window itself: there every frame is drawn and
// shown again, and the window is not resizable.
#pragma once

bool screenKeepsShownPicture();

// ALLEGRO_RESIZABLE where the game fits its picture to the window (a desktop
// window, on X11 or Windows), else 0.
int resizableWindowFlag();
