// Runs the real game (start-up, event loop, teardown) against a script of
// input events on a virtual clock. The test executable is linked with
// --wrap for the library's waiting, resting, flipping, sound and drawing
// calls; this driver answers them. Both timers tick every 1/60 s of virtual
// time, rests and flips advance the clock, so minutes of play take
// milliseconds and every run with the same script and seed is the same run.
#pragma once

#include "core/sound.h"
#include "game/game_state.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct ScriptedInput {
  double time; // virtual seconds after the timers start
  int type;    // ALLEGRO_EVENT_KEY_DOWN, _KEY_UP, _KEY_CHAR, _DISPLAY_CLOSE, ...
  int keycode; // for key events
};

// One observed call of the library.
struct LibraryCall {
  std::string name; // "al_draw_filled_circle", "al_play_sample", ...
  std::vector<float> args;
  ALLEGRO_COLOR color; // for drawing calls
  std::string text;    // formatted text of al_draw_textf
  const void *handle;  // the font, bitmap, sample or instance involved
  double time;         // virtual time of the call
  int frame;           // number of flips before the call
};

struct RunRecord;

struct PassView {
  double now;              // virtual time at the end of the pass
  long passes;             // passes completed so far
  int flips;               // flips so far
  const RunRecord *record; // the run so far
};

// What the calendar clock reads at start-up unless a script says otherwise.
constexpr unsigned int defaultScriptSeed = 12345;

struct Script {
  std::vector<ScriptedInput> inputs;
  unsigned int seed = defaultScriptSeed; // what the calendar clock reads at start-up
  double quitAt = 600.0;                 // a close event arrives then if the game still runs
  double flipCost = 0.0;                 // virtual seconds that each flip takes
  bool realDrawing = false;              // pass drawing calls on to the library
  bool recordCalls = true;               // keep every observed call in the record
  // With realDrawing: the rectangle of every frame shown (x, y, w, h) to keep,
  // read back from the screen right before each flip. Width 0 keeps none.
  int captureArea[4] = {0, 0, 0, 0};
  bool captureHashesOnly = false; // keep each capture's hash, not its pixels
  // With realDrawing: the game cannot make bitmaps either, and so draws every
  // frame call by call, as when it keeps no pictures of its own.
  bool refuseBitmaps = false;
  // The add-on or device of start-up that fails to start ("al_install_keyboard",
  // "al_init_ttf_addon", ...; not the audio, whose failure the game plays
  // through silently); empty for none.
  std::string failingStart;
  // With realDrawing: the flip leaves the screen's pixels as they are, as a
  // browser's canvas that keeps its picture does (a desktop window's back
  // buffer holds nothing certain after a flip).
  bool screenKeepsPicture = false;
  // Called after start-up and after every pass, with the live state: a test may
  // look at it, or change it to set up a situation quickly.
  std::function<void(GameState &, const PassView &)> onPass;
  // Called once, after the first pass at whose end the game has started and
  // before onPass: where a test sets up the situation it plays out.
  std::function<void(GameState &, const PassView &)> onStart;
  // When set, onPass sees only the passes at whose end the game has started.
  bool onPassInPlayOnly = false;

  Script &press(double time, int keycode);   // key down
  Script &release(double time, int keycode); // key up
  Script &tap(double time, int keycode);     // down, then up one tick later
  Script &hold(double from, double to, int keycode);
  Script &closeWindow(double time);
  Script &add(double time, int type, int keycode = 0);
};

struct RunRecord {
  int exitStatus = 0;
  double endTime = 0;
  long passes = 0;
  int flips = 0;
  // Play frames run (the play stage found a frame due and the queue empty),
  // whether or not they showed anything new.
  long playFrames = 0;
  std::vector<LibraryCall> calls;
  std::vector<double> rests;
  // The time at which each scripted input was taken from the queue.
  std::vector<double> inputTakenAt;
  // Effects played, by sample name, counted whether or not calls are recorded.
  std::map<std::string, int> effects;
  // The longest a pass took in real time, in seconds.
  double worstPassSeconds = 0;
  // The captured area of each frame shown, as 0xRRGGBB pixels row by row,
  // with the number of flips before it.
  struct Capture {
    int flipsBefore;
    double time;   // virtual time of the flip
    uint64_t hash; // of the pixels (FNV-1a)
    std::vector<uint32_t> pixels;
  };
  std::vector<Capture> captures;

  // Calls by name, in order.
  std::vector<LibraryCall> named(const std::string &name) const;
  // Effects played with al_play_sample, by the sample's short name: "gunshot",
  // "rattle", "rivalRattle", "bite", "failure", "levelup", "okay", "strike",
  // "fault" (a call's `text` holds that name).
  int timesPlayed(const std::string &sample) const;
  // The drawing calls made after the given number of flips and before the next.
  std::vector<LibraryCall> frame(int flipsBefore) const;
};

// When startedGame's script takes ENTER on the title screen.
constexpr double startedGameEnterAt = 0.5;

// A script that starts the game with ENTER at startedGameEnterAt and closes
// the window at `quitAt`, the calendar clock reading `seed`; its onPass sees
// the passes of play only. A test adds its keys, its onStart and its onPass.
Script startedGame(unsigned int seed, double quitAt);

// Runs the game to its end and returns what happened. `state` is the main
// routine's state, left as teardown left it; the script's onPass sees it live.
RunRecord runScripted(const Script &script, GameState &state);

// Runs `body` once inside a short scripted run on the title screen, so that
// the sample handles are loaded and every sound it plays is recorded, not
// played. The records it works on are its own, not the game's.
RunRecord callInsideRun(const std::function<void()> &body);

// From inside onPass: an input that arrives now, after the events already due.
void injectInput(int type, int keycode = 0);

// Draw-call recording outside a scripted run (for tests that call the drawing
// functions directly). While recording, calls are also passed on to the
// library only when `forward` is true.
void startRecordingCalls(bool forward);
std::vector<LibraryCall> stopRecordingCalls();

// Key codes and event types, shorter.
constexpr int keyEnter = ALLEGRO_KEY_ENTER;
constexpr int keyEscape = ALLEGRO_KEY_ESCAPE;
constexpr int keySpace = ALLEGRO_KEY_SPACE;
constexpr int keyLeft = ALLEGRO_KEY_LEFT;
constexpr int keyRight = ALLEGRO_KEY_RIGHT;
constexpr int keyUp = ALLEGRO_KEY_UP;
constexpr int keyDown = ALLEGRO_KEY_DOWN;
