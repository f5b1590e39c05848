// Whether the player's snake survives where it stands.
#pragma once

#include "arena/arena_records.h"
#include "rival/rival_records.h"
#include "snake/snake_records.h"

// True when the head lies inside the field (edges included), off its own body
// from part 2 on, and off every barrier in force. On the way it handles the
// rival touching the snake: each touching pair cuts three parts off the tail
// and sends the rival back to waiting. Every unsafe answer turns the snake's
// heading flags to down.
bool snakeIsSafe(PlayerStats &stats, SnakePart snake[], const Barrier barriers[],
                 const Point rivalBody[], Rival &rival);
