// The outcomes that interrupt a play frame: a lost life, the game-over frame
// and the level-up.
#pragma once

#include "game/game_state.h"

// The failure sound, two seconds' rest on the last frame shown, then the snake
// back on its start cells with one life less.
void loseLife(GameState &state);

// Two seconds' rest, then the final screen under the head-up bar. The snake
// never moves again, so every later frame is a game-over frame too.
void showGameOver(GameState &state);

// The next level, with the snake back on its start cells.
void levelUp(GameState &state);
