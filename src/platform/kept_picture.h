// Whether the screen still holds a shown frame's pixels when the next frame
// is drawn. A desktop window's back buffer holds nothing certain after a
// flip; a browser's canvas, asked to keep its picture (our Allegro patch for
// the browser asks), holds the frame it showed, so the next frame need only
// draw what changed.
#pragma once

bool screenKeepsShownPicture();
