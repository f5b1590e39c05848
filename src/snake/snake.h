// The player's snake: its steps, its growth and its drawing.
#pragma once

#include "arena/arena_records.h"
#include "present/balls.h"
#include "rival/rival_records.h"
#include "snake/snake_records.h"

// The cells the snake starts on, head first: at the start of the game and
// again after every lost life.
constexpr Point snakeStartCells[startLength] = {{100, 90}, {80, 90}, {60, 90}};

// Every live part but the head moves onto the cell of the part ahead of it.
void shiftSnakeBody(const PlayerStats &stats, SnakePart snake[]);

// The head moves one cell the way the flags point; the step sound plays. Where
// it lands is the safety check's business.
void stepSnakeHead(const HeadingFlags &flags, SnakePart &head);

// The whole player step: shift, head step the way the flags point, and the
// tail memo, which keeps the tail's new cell (unchanged for a snake of no parts).
void stepSnake(const HeadingFlags &flags, const PlayerStats &stats, SnakePart snake[],
               int32_t &tailX, int32_t &tailY);

// A new part at the memo cell, one more unit of length, level x 10 points and
// the bite sound.
void growSnake(PlayerStats &stats, SnakePart snake[], int32_t tailX, int32_t tailY);

// Draws the live parts (or notes them in `balls`), asking the safety check
// once per part drawn; the head is painted red when the first answer is
// unsafe. A drawing that acts: each check may cut the snake, send the rival
// back to waiting and turn the heading flags down, as the safety check does.
void drawSnake(SnakePart snake[], PlayerStats &stats, const Barrier barriers[],
               const Point rivalBody[], Rival &rival, FramePicture *balls = nullptr);

// Puts the snake back on its three start cells, heading down.
void resetSnake(PlayerStats &stats, SnakePart snake[]);
