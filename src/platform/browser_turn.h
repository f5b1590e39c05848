// A turn for the browser between long pieces of start-up work (decoding the
// picture and the sounds), so that no single task of the page runs for long
// and the page answers meanwhile. Elsewhere it does nothing.
#pragma once

void giveTheBrowserATurn();
