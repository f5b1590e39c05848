// How the window presents itself to the desktop: its title and its icon.
#pragma once

#include <allegro5/allegro.h>

// The name the library gives the program, set before the library starts, and
// the window's title, set before the window opens. On X11 the library names
// the window's class after the program's file, rivalsnake, which the desktop
// entry's StartupWMClass matches.
constexpr const char *appName = "rivalsnake";
constexpr const char *windowTitle = "Rival Snake";

// Gives the window the game's icon at every icon size, drawn now in memory.
// Without bitmaps the window keeps the library's icon; a window that shows
// no icons (a page's canvas) gets none.
void setWindowIcons(ALLEGRO_DISPLAY *display);
