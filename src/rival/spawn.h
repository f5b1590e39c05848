// When and where the rival comes into play.
#pragma once

#include "arena/arena_records.h"
#include "rival/rival_records.h"
#include "snake/snake_records.h"

// Most placements one spawn attempt may try in a frame. When a placement can
// pass at all, one of the 150 head positions does, and missing it this many
// times running has odds below one in 20 000; the rival then waits a frame.
constexpr int maxSpawnPlacements = 1500;

// While the player's length is a multiple of 4 and the rival waits, places it
// in a quadrant away from the player's head and the food, clear of the snake,
// the barriers and the field's edges.
void trySpawnRival(PlayerStats &stats, Food &food, const SnakePart snake[],
                   const Barrier barriers[], Rival &rival, Point rivalBody[], int32_t &spawnRegion);

// The rival leaves play: it is out of sight and waits for the next spawn,
// which may come again.
void retireRival(Rival &rival);

// The quadrant for the rival's head, never the player's nor the food's.
void chooseSpawnRegion(const PlayerStats &stats, const Food &food, int32_t &spawnRegion);

// Two draws, column offset first, put the head at random in the region.
void placeRivalHead(int32_t region, Point &head);

// The body trails behind the head in a straight line, away from its heading.
void layRivalBody(Point rivalBody[], const Rival &rival);

bool rivalClearOfBarriers(const Rival &rival, const Point rivalBody[], const Barrier barriers[]);
bool rivalClearOfSnake(const PlayerStats &stats, const Rival &rival, const Point rivalBody[],
                       const SnakePart snake[]);
bool rivalInsideArena(const Rival &rival, const Point rivalBody[]);
