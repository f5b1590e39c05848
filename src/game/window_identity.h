// How the window presents itself to the desktop: its title and its icon.
#pragma once

#include <allegro5/allegro.h>

// The name the library gives the program (and so the window's class on X11,
// which the desktop entry's StartupWMClass matches), set before the library
// starts, and the window's title, set before the window opens.
constexpr const char *appName = "rivalsnake";
constexpr const char *windowTitle = "Rival Snake";

// Gives the window the game's icon at every icon size, drawn now in memory.
// Without bitmaps the window keeps the library's icon.
void setWindowIcons(ALLEGRO_DISPLAY *display);
