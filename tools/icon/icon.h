// The game's desktop icon: a yellow snake curling round a red rival on the
// dark board with its grey margin. Drawn with Allegro's primitives into the
// current target bitmap, in a design space of 64 × 64 units.
#pragma once

constexpr float kIconUnits = 64.0f;

// Draws the icon for a final size of `pixels` into the target bitmap, which
// is `pixels` × `scale` wide and tall. Small sizes get thicker strokes and
// fewer details, so the 16-pixel icon still reads as two snakes.
void draw_icon(int pixels, float scale);
