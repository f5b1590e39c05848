// Whether the window shows the icons the game gives it: a desktop window
// does. A page shows the icons of its web app manifest, and the browser's
// library keeps no window icon: the game draws none there.
#pragma once

bool windowShowsIcons();
