/*
 * Under X11, whyNoWindow probes the display over a connection of its own and words what it finds,
 * while endOnLostDisplay gives Xlib a handler that writes one line and leaves through _exit. The
 * two share no state. Other builds get a fixed sentence and an empty function.
 */
#include "platform/display_connection.h"

#include "platform/fatal_message.h"

#include <allegro5/allegro.h>

#if defined(ALLEGRO_WITH_XWINDOWS)

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Backs whyNoWindow's formatted answers, so a later call may overwrite them.
char reason[256];

std::atomic_flag endingStarted = ATOMIC_FLAG_INIT;

int endTheGame(Display *display) {
  // Several threads may find the connection gone; the first one speaks.
  if (endingStarted.test_and_set()) {
    // Xlib exits the process if its handler returns, so later threads wait here for _exit.
    for (;;) {
      pause();
    }
  }
  char line[320];
  const char *name = display != nullptr ? DisplayString(display) : nullptr;
  // The name comes from the environment: escaped, it keeps to the one line.
  char shownName[sizeof line / 2];
  escapeControls(name != nullptr ? name : "", shownName, sizeof shownName);
  // At most 159 bytes of name and 50 of fixed text make 209, so n stays within the line.
  const int n = std::snprintf(line, sizeof line,
                              "rivalsnake: lost the connection to the display \"%s\"\n", shownName);
  if (n > 0) {
    const ssize_t written = write(STDERR_FILENO, line, static_cast<size_t>(n));
    (void)written;
  }
  // No exit hooks: the library's own teardown would need the lost display.
  _exit(255);
}

} // namespace

const char *whyNoWindow() {
  const char *name = std::getenv("DISPLAY");
  if (name == nullptr || name[0] == '\0') {
    return "no display could be opened (DISPLAY is not set)";
  }
  Display *display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::snprintf(reason, sizeof reason, "no display could be opened at \"%s\"", name);
    return reason;
  }
  int opcode = 0;
  int firstEvent = 0;
  int firstError = 0;
  // The answer only picks the wording; the connection is closed either way.
  const bool glx = XQueryExtension(display, "GLX", &opcode, &firstEvent, &firstError);
  std::snprintf(reason, sizeof reason, "the display \"%s\" %s", name,
                glx ? "offers no usable OpenGL visual"
                    : "offers no usable OpenGL visual (it has no GLX extension)");
  XCloseDisplay(display);
  return reason;
}

void endOnLostDisplay() { XSetIOErrorHandler(endTheGame); }

#else

const char *whyNoWindow() { return "no display or no usable graphics driver is available"; }

void endOnLostDisplay() {}

#endif
