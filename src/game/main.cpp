#include "game/options.h"
#include "game/startup.h"
#include "platform/fatal_message.h"
#include "platform/program_folder.h"
#include "platform/standard_streams.h"

int main(int argc, char *argv[]) {
  openClosedStandardStreams();
  // Asked for help, the version or something it does not know, the game
  // answers on the terminal and opens no window.
  const CommandLine line = readCommandLine(argc, argv);
  if (line.request != requestPlay) {
    return answerCommandLine(line);
  }
  useProgramFolder();
  // The whole game state, owned here for the whole run; not on the stack,
  // which a tight ulimit -s leaves too small for it before the check of it.
  static GameState state{};
  const int status = runGame(state);
  if (status != 0) {
    showFatalMessage();
  }
  return status;
}
