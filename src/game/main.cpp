#include "game/startup.h"

int main() {
  // The whole game state, owned here for the whole run.
  GameState state{};
  return runGame(state);
}
