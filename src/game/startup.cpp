#include "game/startup.h"

#include "arena/barriers.h"
#include "arena/board_layer.h"
#include "core/asset_check.h"
#include "core/sound.h"
#include "core/sound_output.h"
#include "game/asset_loading.h"
#include "game/event_loop.h"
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

void setControlFlags(GameState &state) {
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
}

// The game as it stands when the first event is taken. The food's cell and the
// rival's heading are the first three random draws of the run.
void setInitialGameState(GameState &state) {
  state.snake[0] = {100, 90, headingDown};
  state.snake[1] = {80, 90, 0};
  state.snake[2] = {60, 90, 0};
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
  state.tailX = 60;
  state.tailY = 90;
  state.timerCount = 0;
}

} // namespace

int runGame(GameState &state) {
  fillBarrierLayout(state.barrierX, state.barrierY);
  setControlFlags(state);
  std::srand(static_cast<unsigned int>(platformTime64(nullptr)));
  state.barriers[0].count = 0;

  // Before the library starts: too little room makes it fail half-way.
  if (!roomToStart()) {
    return -1;
  }
  preferRenderingOnTheGameThread();
  al_set_app_name(appName);
  if (!al_install_system(ALLEGRO_VERSION_INT, std::atexit)) {
    reportFatal("cannot initialise the Allegro library");
    return -1;
  }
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
    return abandonStartUp(state);
  }
  endOnLostDisplay();
  if (state.eventQueue == nullptr || state.frameTimer == nullptr || state.secondTimer == nullptr) {
    reportFatal("cannot create the event queue or the timers");
    return abandonStartUp(state);
  }

  al_init_primitives_addon();
  al_install_keyboard();
  al_init_font_addon();
  al_init_ttf_addon();
  al_init_image_addon();
  const bool audioInstalled = installSound();
  al_init_acodec_addon();

  // Without the sprites the balls are drawn with circles, every frame as made.
  const bool keepsPictures = createBallSprites();
  // With its own pictures the game shows the title before it loads what the
  // title does not need; without them it loads everything in its fixed order.
  bool soundPlays = false;
  if (!loadAssets(state, audioInstalled, keepsPictures, soundPlays)) {
    return abandonStartUp(state);
  }
  // Only once the game can run, so a start-up that fails tells just why.
  if (!soundPlays) {
    tellPlayingSilently();
  }
  choosePictureMode(state, keepsPictures);
  if (!keepsPictures) {
    setWindowIcons(state.display);
  }
  setInitialGameState(state);

  al_register_event_source(state.eventQueue, al_get_keyboard_event_source());
  al_register_event_source(state.eventQueue, al_get_display_event_source(state.display));
  al_register_event_source(state.eventQueue, al_get_timer_event_source(state.frameTimer));
  al_register_event_source(state.eventQueue, al_get_timer_event_source(state.secondTimer));
  // Where the game keeps its own pictures, its ticks come from a clock that
  // a step of the calendar clock leaves alone; the reference path, which the
  // scripted runs take, starts the library's timers as described.
  if (!keepsPictures ||
      !startSteadyTicks(state.eventQueue, state.frameTimer, state.secondTimer, tickPeriod)) {
    al_start_timer(state.frameTimer);
    al_start_timer(state.secondTimer);
  }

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
