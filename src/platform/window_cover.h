// Whether another window can cover the game's and uncover it, losing its
// picture: a desktop window can. A canvas in a page is never covered, and the
// browser's library cannot wait with a timeout without stalling the page.
#pragma once

bool windowCanBeUncovered();
