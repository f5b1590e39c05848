// How the rival hunts the food, what it costs the player, and its drawing.
#pragma once

#include "arena/arena_records.h"
#include "present/balls.h"
#include "rival/rival_records.h"
#include "snake/snake_records.h"

// The rival's head in the food's column (any row, even off the field) moves
// the food to a random cell and costs 50 points. Runs on every pass.
void applyFoodColumnPenalty(const Rival &rival, const Point rivalBody[], Food &food,
                            PlayerStats &stats);

// One step: the body follows, the head moves the way chosen last time, and the
// next way is chosen greedily towards the food. Sets the rival's move clock.
void moveRival(Rival &rival, Point rivalBody[], RivalMove rivalMoves[], MoveChoice &moveChoice,
               const Food &food, const Barrier barriers[], int32_t &nextRivalMove,
               int64_t timerCount);

void shiftRivalBody(Point rivalBody[], int32_t length);
void stepRivalHead(Point &head, const Rival &rival);

// The four neighbours of the head; blocked on the rival's own cells, on the
// barriers and off the field. The player's snake blocks nothing.
void findRivalMoves(RivalMove rivalMoves[], const Point rivalBody[], const Rival &rival,
                    const Barrier barriers[]);
void measureRivalMoves(RivalMove rivalMoves[], Food food);

// The smallest distance wins; ties go to up, then down, then left.
void pickRivalMove(MoveChoice &moveChoice);
void turnRival(const MoveChoice &moveChoice, Rival &rival);

// The rival's parts while it is in play, drawn or noted in `balls`.
void drawRival(const Rival &rival, const Point rivalBody[], FramePicture *balls = nullptr);
