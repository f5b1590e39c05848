// Where the game's files are found.
#pragma once

// On Windows the game is unzipped or installed as one folder and started
// from a shortcut, Explorer or a prompt in any folder, so it makes its own
// folder the working directory, where it reads its assets by bare name. On
// Linux the launcher script does that, and the game stays where it was
// started (the tests run it in an asset folder of their choosing).
void useProgramFolder();

// The working directory's name in UTF-8, for messages, or nullptr when the
// system cannot say. Asks no library, so it serves before the library starts.
// The text is the function's own, good until the next call.
const char *workingFolder();
