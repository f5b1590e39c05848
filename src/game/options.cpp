/*
 * Turns the program's arguments into one request and answers those that do not start the game. The
 * reader only classifies and prints nothing; the answering function writes the text and picks the
 * exit status, which main returns before any game state exists. The help text repeats keys, file
 * names and statuses that are set elsewhere, so a change there has to be made here too.
 */
#include "game/options.h"

#include "platform/fatal_message.h"

#include <cstdio>
#include <cstring>

namespace {

// The same keys, files and statuses as the manual page.
const char helpText[] =
    "Usage: rivalsnake [--help | --version]\n"
    "An arcade snake game with a rival that hunts your food. Without options it\n"
    "opens its window on the title picture.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Keys:\n"
    "  ENTER          start the game on the title screen\n"
    "  arrow keys     steer: quarter turns only, the snake never reverses\n"
    "  SPACE          fire a bullet from the snake's head, up to five in flight\n"
    "  ESC            quit, at any time; closing the window does the same\n"
    "\n"
    "Files:\n"
    "  The title picture (intro.jpg), the sounds and the music (ten *Ogg.ogg\n"
    "  files) and the fonts (5cent.ttf, font.ttf, val.ttf), read from the working\n"
    "  directory; the rivalsnake launcher starts the game inside its data folder,\n"
    "  /usr/share/rivalsnake/ when installed from the package.\n"
    "\n"
    "Exit status:\n"
    "  0              the player quit with ESC or by closing the window, or the\n"
    "                 help or the version was shown\n"
    "  1              the launcher could not enter the data folder\n"
    "  2              an option or argument the game does not know\n"
    "  255            the game could not start: no window could be opened, a data\n"
    "                 file is missing or damaged, a part of the library (the\n"
    "                 keyboard, fonts, images, sound codecs) would not start, or\n"
    "                 the limits on memory (ulimit -v) or open files (ulimit -n)\n"
    "                 leave it too little room; a message on the standard error\n"
    "                 output says which\n";

} // namespace

CommandLine readCommandLine(int argc, char *argv[]) {
  // Starts at 1 to pass over the program's name. Every path through the body returns, so only the
  // first argument counts: "--help foo" shows the help, "foo --help" refuses foo.
  for (int i = 1; i < argc; ++i) {
    const char *arg = argv[i];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      return {requestHelp, nullptr};
    }
    if (std::strcmp(arg, "--version") == 0) {
      return {requestVersion, nullptr};
    }
    // Keeps a pointer into argv, not a copy, so the result is usable only while argv is.
    return {requestRefused, arg};
  }
  return {requestPlay, nullptr};
}

int answerCommandLine(const CommandLine &line) {
  switch (line.request) {
  case requestHelp:
    std::fputs(helpText, stdout);
    return 0;
  case requestVersion:
    std::printf("rivalsnake %s\n", RIVALSNAKE_VERSION);
    return 0;
  case requestRefused: {
    // Needs a non-null refused. "-x" is called an option, a lone "-" an argument; for an empty
    // argument the first test already fails, so the character past its end is not read.
    const bool option = line.refused[0] == '-' && line.refused[1] != '\0';
    tellLine("%s '%s' (try 'rivalsnake --help')", option ? "unknown option" : "unexpected argument",
             line.refused);
    return 2;
  }
  // main starts the game for this request without calling here; if it does arrive, nothing is
  // printed and the status is 0.
  case requestPlay:
    break;
  }
  return 0;
}
