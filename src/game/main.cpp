#include "game/startup.h"
#include "platform/fatal_message.h"
#include "platform/program_folder.h"
#include "platform/standard_streams.h"

int main() {
  openClosedStandardStreams();
  useProgramFolder();
  // The whole game state, owned here for the whole run.
  GameState state{};
  const int status = runGame(state);
  if (status != 0) {
    showFatalMessage();
  }
  return status;
}
