#include "game/startup.h"

#include "arena/barriers.h"
#include "arena/board_layer.h"
#include "core/sound.h"
#include "core/sound_output.h"
#include "game/asset_loading.h"
#include "game/event_loop.h"
#include "platform/browser_picture.h"
#include "platform/calendar_time.h"
#include "platform/display_connection.h"
#include "platform/fatal_message.h"
#include "platform/renderer_hints.h"
#include "platform/resizable_window.h"
#include "platform/resource_limits.h"
#include "platform/steady_clock.h"
#include "present/balls.h"
#include "present/fonts.h"
#include "present/picture.h"
#include "present/window_identity.h"
#include "snake/food.h"
#include "snake/snake.h"

#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdlib>
#include <initializer_list>

namespace {

// Start-up stopped half-way: release what exists, including what teardown
// leaves to the library's exit hook, so nothing half-made outlives the run.
int abandonStartUp(GameState &state) {
  teardownGame(state);
  destroyFonts(state);
  if (state.eventQueue != nullptr) {
    al_destroy_event_queue(state.eventQueue);
    state.eventQueue = nullptr;
  }
  return -1;
}

// What comes before the library: the level layout, the control
// flags, the random seed and an empty barrier list.
void prepareRun(GameState &state) {
  fillBarrierLayout(state.barrierLayout);
  state.quitRequested = false;
  state.frameDue = true;
  state.gameStarted = false;
  state.titleFadePending = true;
  state.controlsEnabled = false;
  state.nextPlayerMove = 0;
  state.nextRivalMove = 0;
  state.heldKeys = {false, false, false, false};
  headingFlags = headingOnly(headingDown);
  rivalSpawnEnabled = true;
  std::srand(static_cast<unsigned int>(platformTime64(nullptr)));
  state.barriers[0].count = 0;
}

bool startLibrary() {
  preferRenderingOnTheGameThread();
  al_set_app_name(appName);
  if (!al_install_system(ALLEGRO_VERSION_INT, std::atexit)) {
    reportFatal("cannot initialise the Allegro library");
    return false;
  }
  return true;
}

// The window, the event queue and the two timers; false, told, when one of
// them cannot be made.
bool openWindow(GameState &state) {
  // Named before it opens, so the window never shows another name.
  al_set_new_window_title(windowTitle);
  // Uncovered parts of the window are announced, so the picture can be shown
  // again; the window may be resized, the picture then scaled to fit.
  al_set_new_display_flags(al_get_new_display_flags() | ALLEGRO_GENERATE_EXPOSE_EVENTS |
                           resizableWindowFlag());
  state.display = al_create_display(windowWidth, windowHeight);
  state.eventQueue = al_create_event_queue();
  state.frameTimer = al_create_timer(tickPeriod);
  state.secondTimer = al_create_timer(tickPeriod);
  if (state.display == nullptr) {
    reportFatal("cannot open a %dx%d window: %s", windowWidth, windowHeight, whyNoWindow());
    return false;
  }
  endOnLostDisplay();
  if (state.eventQueue == nullptr || state.frameTimer == nullptr || state.secondTimer == nullptr) {
    reportFatal("cannot create the event queue or the timers");
    return false;
  }
  return true;
}

// Tells which add-on or device failed to start.
bool started(bool ok, const char *what) {
  if (!ok) {
    reportFatal("cannot start %s", what);
  }
  return ok;
}

// The keyboard, its events taken from the moment it is installed.
bool startKeyboardAtOnce(GameState &state) {
  if (!started(al_install_keyboard(), "the keyboard")) {
    return false;
  }
  al_register_event_source(state.eventQueue, al_get_keyboard_event_source());
  return true;
}

// The add-ons and devices, each required but the audio, without which the
// game plays silently. With `keyboardFirst` the keyboard comes first and its
// events are taken at once, so that a key pressed as the window appears,
// while the rest starts and the assets load, is heard once the loop starts;
// otherwise all come in their fixed order.
bool startAddons(GameState &state, bool keyboardFirst, bool &audioInstalled) {
  if (keyboardFirst && !startKeyboardAtOnce(state)) {
    return false;
  }
  if (!started(al_init_primitives_addon(), "the library's primitives add-on") ||
      (!keyboardFirst && !started(al_install_keyboard(), "the keyboard")) ||
      !started(al_init_font_addon(), "the library's font add-on") ||
      !started(al_init_ttf_addon(), "the library's TrueType font add-on") ||
      !started(al_init_image_addon(), "the library's image add-on") ||
      !started(registerBrowserPictureLoader(), "the browser's picture loader")) {
    return false;
  }
  audioInstalled = installSound();
  return started(al_init_acodec_addon(), "the library's audio codec add-on");
}

// The game as it stands when the first event is taken. The food's cell and the
// rival's heading are the first three random draws of the run.
void setInitialGameState(GameState &state) {
  for (int k = 0; k < startLength; ++k) {
    state.snake[k] = {snakeStartCells[k].x, snakeStartCells[k].y, 0};
  }
  state.snake[0].heading = headingDown;
  state.stats.length = startLength;
  state.stats.lives = startLives;
  state.stats.score = 0;
  state.stats.level = 1;
  state.stats.murdered = 0;
  state.moveChoice = {false,           false,           false,           false,
                      blockedDistance, blockedDistance, blockedDistance, blockedDistance};
  placeFood(state.food);
  for (Bullet &bullet : state.bullets) {
    bullet = {0, 0, 0, false, bulletSpeed};
  }
  state.rival.active = false;
  state.rival.length = rivalLength;
  state.rival.awaitingSpawn = true;
  state.rival.heading = std::rand() % 4;
  for (int k = 0; k < rivalMoveCount; ++k) {
    state.rivalMoves[k].heading = k;
  }
  state.tailX = snakeStartCells[startLength - 1].x;
  state.tailY = snakeStartCells[startLength - 1].y;
  state.timerCount = 0;
}

// The event sources in their fixed order, then the two timers started one
// right after the other. Where the game keeps its own pictures the keyboard
// was taken at once, and the ticks come from a clock that a step of the
// calendar clock leaves alone; the reference path, which the scripted runs
// take, registers everything here and starts the library's timers.
void startEvents(GameState &state, bool ownPictures) {
  if (!ownPictures) {
    al_register_event_source(state.eventQueue, al_get_keyboard_event_source());
  }
  al_register_event_source(state.eventQueue, al_get_display_event_source(state.display));
  al_register_event_source(state.eventQueue, al_get_timer_event_source(state.frameTimer));
  al_register_event_source(state.eventQueue, al_get_timer_event_source(state.secondTimer));
  if (!ownPictures ||
      !startSteadyTicks(state.eventQueue, state.frameTimer, state.secondTimer, tickPeriod)) {
    al_start_timer(state.frameTimer);
    al_start_timer(state.secondTimer);
  }
}

} // namespace

int runGame(GameState &state) {
  prepareRun(state);
  // Before the library starts: too little room makes it fail half-way.
  if (!roomToStart()) {
    return -1;
  }
  if (!startLibrary()) {
    return -1;
  }
  // Every file is judged before the window opens, so a bad one is told with
  // no window on the screen; the check asks nothing of the library.
  if (!everyAssetLooksWhole()) {
    return -1;
  }
  if (!openWindow(state)) {
    return abandonStartUp(state);
  }
  // Without the sprites the balls are drawn with circles, every frame as made:
  // the reference path, which keeps the fixed order of every call.
  const bool keepsPictures = createBallSprites();
  state.boardLayer.room = ballSprites.boardRoom;
  bool audioInstalled = false;
  if (!startAddons(state, keepsPictures, audioInstalled)) {
    return abandonStartUp(state);
  }
  // With its own pictures the game shows the title before it loads what the
  // title does not need; without them it loads everything in its fixed order.
  if (!loadAssets(state, audioInstalled, keepsPictures)) {
    return abandonStartUp(state);
  }
  choosePictureMode(state, keepsPictures);
  if (!keepsPictures) {
    setWindowIcons(state.display);
  }
  setInitialGameState(state);
  startEvents(state, keepsPictures);

  runEventLoop(state);
  if (laterLoadingFailed()) {
    return abandonStartUp(state);
  }
  teardownGame(state);
  return 0;
}

void teardownGame(GameState &state) {
  stopSoundOutput();
  for (const SoundFile &sound : soundFiles) {
    if (sound.loop != nullptr && *sound.loop != nullptr) {
      al_destroy_sample_instance(*sound.loop);
      *sound.loop = nullptr;
    }
  }
  for (int place = 0; place < soundFileCount; ++place) {
    ALLEGRO_SAMPLE **sample = soundInTeardownPlace(place).sample;
    if (*sample != nullptr) {
      al_destroy_sample(*sample);
      *sample = nullptr;
    }
  }
  if (state.introImage != nullptr) {
    al_destroy_bitmap(state.introImage);
    state.introImage = nullptr;
  }
  destroyBoardLayer(state.boardLayer);
  destroyBallSprites();
  if (state.fit.canvas != nullptr) {
    al_set_target_backbuffer(state.display);
    al_destroy_bitmap(state.fit.canvas);
    state.fit.canvas = nullptr;
  }
  if (state.display != nullptr) {
    al_destroy_display(state.display);
    state.display = nullptr;
  }
  stopSteadyTicks();
  for (ALLEGRO_TIMER **timer : {&state.frameTimer, &state.secondTimer}) {
    if (*timer != nullptr) {
      al_destroy_timer(*timer);
      *timer = nullptr;
    }
  }
}
