// window_watch FILE COMMAND [ARGUMENTS...]: runs COMMAND and writes to FILE a
// line "mapped 0xID" for every top-level window mapped on the display while
// it runs, each as it comes (FILE may be a named pipe); exits with COMMAND's
// status. Listening starts before COMMAND does, and every event the display
// sent before COMMAND ended is in FILE when this exits, so a window shown for
// a moment is never missed.
#include <X11/Xlib.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

static pid_t child = -1;

// A stop asked of the watcher (by timeout, or a test's cleanup) goes to COMMAND.
static void passOn(int sig) {
  if (child > 0) {
    kill(child, sig);
  }
}

static void noteMaps(Display *display, FILE *out) {
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify) {
      fprintf(out, "mapped 0x%lx\n", event.xmap.window);
      fflush(out);
    }
  }
}

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: window_watch FILE COMMAND [ARGUMENTS...]\n");
    return 2;
  }
  Display *display = XOpenDisplay(NULL);
  FILE *out = fopen(argv[1], "w");
  if (out == NULL || display == NULL) {
    fprintf(stderr, "window_watch: cannot open %s or the display\n", argv[1]);
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  signal(SIGTERM, passOn);
  signal(SIGINT, passOn);
  child = fork();
  if (child < 0) {
    perror("window_watch: fork");
    return 2;
  }
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  for (;;) {
    struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, 50);
    noteMaps(display, out);
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child || (ended < 0 && errno != EINTR)) {
      break;
    }
  }
  // A round trip: the server has now sent every event of the windows COMMAND
  // made.
  XSync(display, False);
  noteMaps(display, out);
  fclose(out);
  XCloseDisplay(display);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
