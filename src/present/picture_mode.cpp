/*
 * Both must hold: a loaded ball sprite sheet and a yes from screenKeepsShownPicture().
 */
#include "present/picture_mode.h"

#include "platform/shown_picture_kept.h"
#include "present/balls.h"

bool framesAreCompared() { return ballSprites.sheet != nullptr && screenKeepsShownPicture(); }
