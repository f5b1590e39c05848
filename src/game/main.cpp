#include "game/startup.h"
#include "platform/standard_streams.h"

int main() {
  openClosedStandardStreams();
  // The whole game state, owned here for the whole run.
  GameState state{};
  return runGame(state);
}
