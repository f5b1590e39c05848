// Box-filter downscaling of a memory bitmap drawn at a whole multiple of the
// final size: Allegro's software renderer draws without anti-aliasing, so the
// title picture and the icon are drawn large and shrunk for smooth edges.
#pragma once

#include <allegro5/allegro.h>

// Returns a new memory bitmap of big's size divided by factor, or nullptr.
// Colour is weighted by coverage, so transparent pixels do not darken the
// edges of what is drawn on them; opaque pictures shrink to plain averages.
ALLEGRO_BITMAP *shrinkBitmap(ALLEGRO_BITMAP *big, int factor);
