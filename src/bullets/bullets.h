// The player's bullets: up to five in flight, killing the rival on contact.
#pragma once

#include "bullets/bullet_records.h"
#include "present/balls.h"
#include "rival/rival_records.h"
#include "snake/snake_records.h"

// Arms the first free bullet at the head, flying the head's heading code; a
// head outside the field arms none. The gunshot sounds even when all five
// are in flight.
void fireBullet(Bullet bullets[], const SnakePart &head);

// Each bullet in flight moves one frame's worth and retires on reaching an
// edge line of the field.
void moveBullets(Bullet bullets[]);

// The dots of the bullets in flight, drawn or noted in `balls`.
void drawBullets(const Bullet bullets[], FramePicture *balls = nullptr);

// Dismisses the rival at lengths that are multiples of 5, then counts one kill
// for every pair of rival cell and bullet lying on the same point.
void checkBulletHits(PlayerStats &stats, Bullet bullets[], Rival &rival, const Point rivalBody[]);
