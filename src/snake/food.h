// The one piece of food.
#pragma once

#include "arena/arena_records.h"
#include "present/balls.h"
#include "snake/snake_records.h"

// A random cell, row first, with no test at all: it may land under anything.
void placeFood(Food &food);

// After a meal: a random cell that shares no row and no column with the snake
// and lies on no barrier. When no such cell exists (a snake in all 20 rows),
// the food goes to a random cell off the snake and off the barriers instead.
void relocateFood(Food &food, const SnakePart snake[], const PlayerStats &stats,
                  const Barrier barriers[]);

// Whether the head lies on the food.
bool snakeIsOnFood(const SnakePart &head, const Food &food);

// The food, drawn or noted in `balls`.
void drawFood(const Food &food, FramePicture *balls = nullptr);
