// The game's records, constants and program-wide variables. What one run of
// the game knows lives in a GameState owned by the main routine for the whole
// run and handed by reference to the operations that need a piece of it; the
// few variables that several subsystems read and write directly (the heading
// flags, the rival's spawn switch, the sound handles) sit at the end, outside
// it.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include <cstdint>

// Window and play field geometry, in window pixels.
constexpr int32_t windowWidth = 700;
constexpr int32_t windowHeight = 530;
constexpr int32_t hudHeight = 30;
constexpr int32_t fieldLeft = 50;
constexpr int32_t fieldTop = 80;
constexpr int32_t fieldRight = 650;
constexpr int32_t fieldBottom = 480;
constexpr int32_t cellPitch = 20;
constexpr int32_t gridColumns = 30;
constexpr int32_t gridRows = 20;
// Centre of the cell in column 0, row 0; cell (c, r) is at
// (firstCellX + 20c, firstCellY + 20r).
constexpr int32_t firstCellX = 60;
constexpr int32_t firstCellY = 90;
constexpr float partRadius = 10.0f;
constexpr float outlineThickness = 2.0f;

// Heading codes, shared by the snake's head, the bullets and the rival.
constexpr int32_t headingUp = 0;
constexpr int32_t headingDown = 1;
constexpr int32_t headingLeft = 2;
constexpr int32_t headingRight = 3;

// Quadrant codes: the field cut in four at x 350 and y 270.
constexpr int32_t quadrantTopLeft = 1;
constexpr int32_t quadrantTopRight = 2;
constexpr int32_t quadrantBottomLeft = 3;
constexpr int32_t quadrantBottomRight = 4;

// Capacities of the fixed arrays.
constexpr int snakeCapacity = 50;
constexpr int rivalCapacity = 15;
constexpr int bulletCapacity = 5;
constexpr int rivalMoveCount = 4;
constexpr int barrierCapacity = 30;
constexpr int barrierLayoutSize = 18;

// Game rules that several subsystems share.
constexpr int32_t startLives = 5;
constexpr int32_t startLength = 3;
constexpr int32_t levelUpLength = 22;
constexpr int32_t rivalLength = 5;
constexpr int32_t bulletSpeed = 10;
// A blocked candidate's distance: larger than any distance within the field.
constexpr int32_t blockedDistance = 1001;
constexpr int32_t playerMovePeriod = 9;
constexpr int32_t rivalMovePeriod = 12;
constexpr double tickPeriod = 1.0 / 60.0;
// The board, the head-up bar and the barriers are drawn at levels 1 to 10;
// from level 11 on none is drawn and the barriers of level 10 stay in force.
constexpr int32_t lastBoardLevel = 10;
constexpr bool boardIsDrawnAt(int32_t level) { return level >= 1 && level <= lastBoardLevel; }

struct HeadingFlags {
  bool up;
  bool down;
  bool left;
  bool right;
};

struct SnakePart {
  int32_t x;
  int32_t y;
  int32_t heading; // kept up to date for part 0 only
};

struct PlayerStats {
  int32_t lives;
  int32_t score;
  int32_t length;
  int32_t level;
  int32_t murdered;
  int32_t quadrant;
};

struct Food {
  int32_t active;
  int32_t row;
  int32_t col;
  int32_t x;
  int32_t y;
  int32_t quadrant;
};

struct Bullet {
  int32_t x;
  int32_t y;
  int32_t heading;
  bool active;
  int32_t speed;
};

struct Rival {
  bool active;
  int32_t heading;
  int32_t length;
  bool awaitingSpawn;
};

struct Point {
  int32_t x;
  int32_t y;
};

struct RivalMove {
  int32_t x;
  int32_t y;
  int32_t distance;
  bool blocked;
  int32_t heading;
};

struct MoveChoice {
  bool left;
  bool right;
  bool up;
  bool down;
  int32_t upDistance;
  int32_t downDistance;
  int32_t leftDistance;
  int32_t rightDistance;
};

struct HeldKeys {
  bool left;
  bool right;
  bool up;
  bool down;
};

struct Barrier {
  int32_t x;
  int32_t y;
  int32_t count; // element 0 only: the number of barriers in force
};

// What the board's kept picture shows: it is drawn again when any of it changes.
struct BoardKey {
  ALLEGRO_FONT *hudFont;
  ALLEGRO_FONT *numberFont;
  ALLEGRO_FONT *symbolFont;
  int32_t lives;
  int32_t score;
  int32_t length;
  int32_t level;
  int32_t murdered;
  int32_t levelArgument;
  int32_t barrierCount;
  Barrier barriers[barrierLayoutSize];
};

struct BoardLayer {
  ALLEGRO_BITMAP *bitmap;
  bool drawn;
  BoardKey shown;
};

// A ball of a frame: where, its fill, and whether it is a bullet's dot.
struct PictureBall {
  int32_t x;
  int32_t y;
  ALLEGRO_COLOR fill;
  bool dot;
};

// The most balls a frame draws: every snake part and the red head, the
// rival, the food and the bullets.
constexpr int pictureBallCapacity = snakeCapacity + 1 + rivalCapacity + 1 + bulletCapacity;

// Everything one frame shows, enough to tell two frames apart and to draw
// one again: the colour the screen was cleared to, then the title picture or
// the board, the balls, the game-over text, each over the ones before.
struct FramePicture {
  ALLEGRO_COLOR background;
  bool title;
  bool hasBoard;
  BoardKey board;
  int32_t ballCount;
  bool ballsOverflowed;
  PictureBall balls[pictureBallCapacity];
  bool gameOver;
};

// How frames reach the screen, chosen once at start-up (see present/picture.h):
// drawn call by call as they are made and shown, or noted, compared with the
// shown one and drawn only when they differ. Drawn as made is the zero value,
// so a state whose mode was never chosen draws as the reference path does.
enum class PictureMode { drawnAsMade, compared };

// What is on the screen, and the frame being made (see present/picture.h).
struct ScreenPicture {
  PictureMode mode;
  bool shownKnown; // false before the first frame and after a fade's frames
  bool showAgain;  // the window lost its picture: show it again
  // Compared frames on a screen that keeps the shown frame's pixels (a
  // browser's canvas): a changed frame draws only where it changed.
  bool changesOnly;
  FramePicture shown;
  FramePicture next;
};

// How the picture sits in the window (see present/window_fit.h).
struct WindowFit {
  int32_t scale;   // whole-number scale, 0 when the picture is shrunk
  int32_t offsetX; // the picture's top-left corner in the window
  int32_t offsetY;
  float shrink;           // the scale below 1, when the window is the smaller
  ALLEGRO_BITMAP *canvas; // the picture at its own size, while it is shrunk
  int32_t barsToClear;    // flips after a resize that clear the black bars too
};

// Everything the main routine holds for the whole run.
struct GameState {
  ALLEGRO_DISPLAY *display;
  ALLEGRO_EVENT_QUEUE *eventQueue;
  ALLEGRO_TIMER *frameTimer;
  ALLEGRO_TIMER *secondTimer;
  ALLEGRO_BITMAP *introImage;
  ALLEGRO_FONT *hudFont;
  ALLEGRO_FONT *numberFont;
  ALLEGRO_FONT *symbolFont;
  ALLEGRO_FONT *bannerFont;

  SnakePart snake[snakeCapacity];
  PlayerStats stats;
  Food food;
  Bullet bullets[bulletCapacity];
  Rival rival;
  Point rivalBody[rivalCapacity];
  RivalMove rivalMoves[rivalMoveCount];
  MoveChoice moveChoice;
  HeldKeys heldKeys;
  Barrier barriers[barrierCapacity];
  int32_t barrierX[barrierLayoutSize];
  int32_t barrierY[barrierLayoutSize];

  bool gameStarted;
  bool titleFadePending;
  bool quitRequested;
  bool frameDue;
  bool controlsEnabled;
  int64_t timerCount;
  int32_t nextPlayerMove;
  int32_t nextRivalMove;
  int32_t tailX;
  int32_t tailY;
  int32_t spawnRegion;
  float fadeAlpha;

  // What the board's drawing keeps from frame to frame (see arena/board_layer.h).
  BoardLayer boardLayer;
  // What the screen shows, so an unchanged frame is neither drawn nor shown.
  ScreenPicture picture;
  // The picture scaled to a window of another size than its own.
  WindowFit fit;
};

// Program-wide: read and written directly by operations of several subsystems.
extern HeadingFlags headingFlags;
extern bool rivalSpawnEnabled;

extern ALLEGRO_SAMPLE *gunshotSample;
extern ALLEGRO_SAMPLE *rattleSample;
extern ALLEGRO_SAMPLE *rivalRattleSample;
extern ALLEGRO_SAMPLE *biteSample;
extern ALLEGRO_SAMPLE *failureSample;
extern ALLEGRO_SAMPLE *levelupSample;
extern ALLEGRO_SAMPLE *okaySample;
extern ALLEGRO_SAMPLE *themeSample;
extern ALLEGRO_SAMPLE *strikeSample;
extern ALLEGRO_SAMPLE *faultSample;
extern ALLEGRO_SAMPLE *soundtrackSample;
extern ALLEGRO_SAMPLE_INSTANCE *themeInstance;
extern ALLEGRO_SAMPLE_INSTANCE *soundtrackInstance;

// Cell centre of a grid column or row.
inline int32_t cellX(int32_t col) { return firstCellX + cellPitch * col; }
inline int32_t cellY(int32_t row) { return firstCellY + cellPitch * row; }

// The heading flags pointing one way only.
HeadingFlags headingOnly(int32_t heading);

// One step the way a heading code points, as -1, 0 or 1 along each axis;
// {0, 0} for a code that is no heading.
Point headingStep(int32_t heading);

// Quadrant code of a position: left when x <= 350, top when y <= 270.
int32_t quadrantOf(int32_t x, int32_t y);

// Whether (x, y) lies inside the rectangle of the play field, edges included.
bool insideField(int32_t x, int32_t y);
