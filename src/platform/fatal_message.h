// Fatal start-up problems, told where the player will see them.
#pragma once

// Writes "rivalsnake: " and the formatted text as one line on stderr, and
// keeps the line for showFatalMessage.
void reportFatal(const char *format, ...) __attribute__((format(printf, 1, 2)));

// On Windows, shows the kept line in a message box and returns when the
// player closes it: a game started from the desktop has no terminal for its
// stderr. Called once start-up has failed and its window is gone, so the box
// is the only thing left on the screen. Elsewhere it does nothing, the
// terminal has the line already.
void showFatalMessage();
