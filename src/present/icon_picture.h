// The game's icon: a yellow snake of balls on the white field inside the grey
// wall, firing a red bullet at a ball of the red rival. The desktop icon
// files and the window's icon are both drawn by this code.
#pragma once

#include <allegro5/allegro.h>

// The sizes, in pixels, of the desktop icons and of the window's icons.
constexpr int iconSizes[] = {16, 32, 48, 64, 128, 256};
constexpr int iconSizeCount = sizeof iconSizes / sizeof iconSizes[0];

// Draws the icon for a final size of `pixels` onto the target bitmap, which
// is `pixels` x `scale` wide and tall. The balls are large enough that the
// 16-pixel icon still reads as a snake; small sizes leave out the fine lines.
void drawIconPicture(int pixels, float scale);

// The icon at `pixels` square as a new memory bitmap, drawn large and shrunk
// for smooth edges; nullptr when no bitmap can be made. Leaves the target,
// the blender and the new-bitmap settings as they were.
ALLEGRO_BITMAP *makeIconPicture(int pixels);
