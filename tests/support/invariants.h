// The promises the game keeps after every pass of its event loop, whatever
// the player does.
#pragma once

#include "game/game_state.h"

#include <map>
#include <string>
#include <vector>

struct InvariantChecker {
  bool started = false;
  PlayerStats previous{};
  std::map<std::string, int> previousEffects;
  std::vector<std::string> breaks;

  // Checks the state after a pass against the one after the pass before.
  // `effects` are the sounds played so far, by name.
  void check(const GameState &state, const std::map<std::string, int> &effects, long pass);
};
