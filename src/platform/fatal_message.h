// Fatal start-up problems, told where the player will see them.
#pragma once

#include <cstddef>

// Copies `text` into `out` (of `size` bytes, at least 1) with every control
// character written out as an escape (a newline as \n, an escape as \x1b),
// and so are the C1 controls and bytes that are not UTF-8, so that a folder's
// or a display's name can neither break the line nor drive the terminal.
// Letters of any script pass unchanged. Cuts short rather than overflow; no
// allocation, so an error handler may use it.
void escapeControls(const char *text, char *out, size_t size);

// Writes "rivalsnake: " and the formatted text as one line on stderr, with
// control characters escaped, and keeps the line for showFatalMessage.
void reportFatal(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Writes "rivalsnake: " and the formatted text as one line on stderr, with
// control characters escaped, and keeps nothing: a message that is not fatal,
// or one the command line gets.
void tellLine(const char *format, ...) __attribute__((format(printf, 1, 2)));

// On Windows, shows the kept line in a message box and returns when the
// player closes it: a game started from the desktop has no terminal for its
// stderr. Called once start-up has failed and its window is gone, so the box
// is the only thing left on the screen. Elsewhere it does nothing, the
// terminal has the line already.
void showFatalMessage();
