// The connection to the display server, where the library speaks X11: what
// went wrong when no window could be opened, and a quick, quiet end when the
// connection is lost. Elsewhere both are plain.
#pragma once

// Why the library could not open a window, as the end of a sentence: no
// display could be opened at all, or the display has no usable OpenGL visual.
const char *whyNoWindow();

// From now on a lost connection to the display (the window killed by the
// window manager or xkill, the X server stopped) ends the process at once:
// one line on stderr, exit status 255. Xlib's own handler calls exit, whose
// teardown then races the library's threads into a crash or a hang.
void endOnLostDisplay();
