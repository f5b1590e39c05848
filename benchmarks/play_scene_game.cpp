// The real game, start-up to teardown, with one seam: before every wait for
// an event the play is held in a scene, so a minute of one kind of play can
// be measured on the real event loop, timers, window and drawing.
//   play_scene_game snake    the player's snake alone, going round the field
//   play_scene_game worst    level 10, a 21-part snake, the rival, five bullets
// (in the asset folder, under X; ENTER starts the game as usual)
#include "worst_scene.h"

#include "game/startup.h"

#include <cstdio>
#include <cstring>

extern "C" void __real_al_wait_for_event(ALLEGRO_EVENT_QUEUE *, ALLEGRO_EVENT *);

namespace {

GameState *live = nullptr;
bool worst = false;
bool sceneLaid = false;

// Round the field clockwise seen from the start: down column 2, along row 17,
// up column 27, back along row 2.
void steerRound(GameState &g) {
  const SnakePart &head = g.snake[0];
  int heading = -1;
  if (head.x == cellX(2) && head.y == cellY(17)) {
    heading = headingRight;
  } else if (head.x == cellX(27) && head.y == cellY(17)) {
    heading = headingUp;
  } else if (head.x == cellX(27) && head.y == cellY(2)) {
    heading = headingLeft;
  } else if (head.x == cellX(2) && head.y == cellY(2)) {
    heading = headingDown;
  }
  if (heading >= 0) {
    headingFlags = headingOnly(heading);
    g.snake[0].heading = heading;
  }
  g.food = Food{1, 10, 15, cellX(15), cellY(10), 0}; // off the round
  rivalSpawnEnabled = false;
}

// The worst scene, held: neither snake steps; a bullet that has left the
// field is fired again from where the scene starts it.
void holdWorst(GameState &g) {
  if (!sceneLaid) {
    GameState scene{};
    buildWorstScene(scene);
    g.stats = scene.stats;
    std::memcpy(g.snake, scene.snake, sizeof g.snake);
    std::memcpy(g.barriers, scene.barriers, sizeof g.barriers);
    g.food = scene.food;
    g.rival = scene.rival;
    std::memcpy(g.rivalBody, scene.rivalBody, sizeof g.rivalBody);
    setWorstSceneGlobals();
    sceneLaid = true;
  }
  g.nextPlayerMove = INT32_MAX;
  g.nextRivalMove = INT32_MAX;
  for (int b = 0; b < bulletCapacity; ++b) {
    if (!g.bullets[b].active) {
      g.bullets[b] = {cellX(2 + 5 * b), cellY(16), headingUp, true, bulletSpeed};
    }
  }
  g.rival.active = true;
  g.rival.awaitingSpawn = false;
  g.stats.lives = 3;
}

} // namespace

extern "C" void __wrap_al_wait_for_event(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_EVENT *event) {
  if (live != nullptr && live->gameStarted) {
    if (worst) {
      holdWorst(*live);
    } else {
      steerRound(*live);
    }
  }
  __real_al_wait_for_event(queue, event);
}

int main(int argc, char **argv) {
  if (argc != 2 || (std::strcmp(argv[1], "snake") != 0 && std::strcmp(argv[1], "worst") != 0)) {
    std::fprintf(stderr, "usage: play_scene_game snake|worst\n");
    return 2;
  }
  worst = std::strcmp(argv[1], "worst") == 0;
  static GameState state{};
  live = &state;
  return runGame(state);
}
