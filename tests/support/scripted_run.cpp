/*
 * Runs the real game on a virtual clock by standing between it and the library. The linker sends
 * the game's calls to the __wrap_ functions, which look at activeRun: with a run in progress they
 * serve events, time and sounds from the script, otherwise they mostly pass through to the __real_
 * originals. runScripted sets activeRun around runGame, and each event wait then finishes one
 * pass, calls the script's hooks, picks the earliest timer tick or input and moves the clock to
 * it. Calls are noted in the run's record, or in a separate list when a test records outside a
 * run.
 */
#include "scripted_run.h"

#include "core/sound.h"
#include "game/startup.h"

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

extern "C" {
// With the linker's wrap option, a call to a function goes to its __wrap_ version and __real_
// names the original. A function wrapped here but missing from the link options would silently
// keep its normal behaviour.
void __real_al_wait_for_event(ALLEGRO_EVENT_QUEUE *, ALLEGRO_EVENT *);
bool __real_al_is_event_queue_empty(ALLEGRO_EVENT_QUEUE *);
void __real_al_rest(double);
void __real_al_init_timeout(ALLEGRO_TIMEOUT *, double);
bool __real_al_wait_for_event_until(ALLEGRO_EVENT_QUEUE *, ALLEGRO_EVENT *, ALLEGRO_TIMEOUT *);
bool __real_al_play_sample(ALLEGRO_SAMPLE *, float, float, float, ALLEGRO_PLAYMODE,
                           ALLEGRO_SAMPLE_ID *);
bool __real_al_play_sample_instance(ALLEGRO_SAMPLE_INSTANCE *);
void __real_al_flip_display(void);
void __real_al_start_timer(ALLEGRO_TIMER *);
void __real_al_draw_filled_rectangle(float, float, float, float, ALLEGRO_COLOR);
void __real_al_draw_rectangle(float, float, float, float, ALLEGRO_COLOR, float);
void __real_al_draw_line(float, float, float, float, ALLEGRO_COLOR, float);
void __real_al_draw_filled_circle(float, float, float, ALLEGRO_COLOR);
void __real_al_draw_circle(float, float, float, ALLEGRO_COLOR, float);
void __real_al_draw_bitmap(ALLEGRO_BITMAP *, float, float, int);
void __real_al_clear_to_color(ALLEGRO_COLOR);
int64_t __real_platformTime64(int64_t *);
bool __real_startSteadyTicks(ALLEGRO_EVENT_QUEUE *, ALLEGRO_TIMER *, ALLEGRO_TIMER *, double);
ALLEGRO_BITMAP *__real_al_create_bitmap(int, int);
bool __real_al_init_primitives_addon(void);
bool __real_al_install_keyboard(void);
bool __real_al_init_font_addon(void);
bool __real_al_init_ttf_addon(void);
bool __real_al_init_image_addon(void);
bool __real_al_init_acodec_addon(void);
}

namespace {

// count is the number of ticks delivered so far, so the next one is due at startedAt plus (count +
// 1) periods.
struct StartedTimer {
  ALLEGRO_TIMER *timer;
  double startedAt;
  int64_t count;
};

// Lives on runScripted's stack and only borrows the script, record and state, so it must not be
// used after runGame returns.
struct ActiveRun {
  const Script *script;
  RunRecord *record;
  GameState *state;
  std::vector<ScriptedInput> inputs; // sorted by time
  // Inputs before this index have been delivered. They stay in the vector, so inserting at or
  // after the index keeps it valid.
  size_t nextInput = 0;
  StartedTimer timers[2] = {};
  int timerCount = 0;
  // Virtual seconds since the run began. Delivered events, rests and the cost of a flip move it
  // forward; real time does not.
  double now = 0;
  bool closeSent = false;
  bool startNotified = false;
  std::chrono::steady_clock::time_point passStartedAt;
};

// Null outside a run. The wrappers use it as their switch between script and library, so only one
// run can be in progress at a time.
ActiveRun *activeRun = nullptr;

// Recording outside a scripted run.
bool recordingCalls = false;
bool forwardWhileRecording = true;
std::vector<LibraryCall> recordedCalls;

// Inside a run the script alone decides, whatever was asked of startRecordingCalls. Outside,
// drawing is held back only while recording with forwarding turned off.
bool shouldForwardDrawing() {
  if (activeRun != nullptr) {
    return activeRun->script->realDrawing;
  }
  return !recordingCalls || forwardWhileRecording;
}

// Calls made in a run are stamped with the virtual time and the number of flips before them, so
// everything drawn before the first flip has frame 0. A run that doesn't record drops the call
// even if outside recording is on.
void record(LibraryCall call) {
  if (activeRun != nullptr) {
    if (activeRun->script->recordCalls) {
      call.time = activeRun->now;
      call.frame = activeRun->record->flips;
      activeRun->record->calls.push_back(std::move(call));
    }
  } else if (recordingCalls) {
    recordedCalls.push_back(std::move(call));
  }
}

// Mirrors the conditions in record, so callers can skip building a call that would be thrown away.
bool isRecording() {
  return (activeRun != nullptr && activeRun->script->recordCalls) ||
         (activeRun == nullptr && recordingCalls);
}

void recordDraw(const char *name, std::initializer_list<float> args, ALLEGRO_COLOR color,
                const void *handle = nullptr, const std::string &text = std::string()) {
  if (!isRecording()) {
    return;
  }
  LibraryCall call{name, args, color, text, handle, 0, 0};
  record(std::move(call));
}

// Multiplied from the start instead of adding up periods, so rounding errors don't build up over a
// long run.
double tickTime(const StartedTimer &timer, int64_t count) {
  return timer.startedAt + static_cast<double>(count) * tickPeriod;
}

// Which source delivers next: a timer index 0/1, 2 for the script, or -1.
int nextSource(const ActiveRun &run, double &when) {
  int source = -1;
  when = 0;
  for (int i = 0; i < run.timerCount; ++i) {
    const double t = tickTime(run.timers[i], run.timers[i].count + 1);
    if (source < 0 || t < when) {
      source = i;
      when = t;
    }
  }
  if (run.nextInput < run.inputs.size()) {
    const double t = run.inputs[run.nextInput].time;
    if (source < 0 || t < when) {
      source = 2;
      when = t;
    }
  }
  return source;
}

// onStart fires once, on the first pass that finds the game started, and comes before onPass in
// that pass. The view is built before either hook, so both see the same time and counts.
void notifyPass(ActiveRun &run) {
  const Script &script = *run.script;
  GameState &state = *run.state;
  const PassView view{run.now, run.record->passes, run.record->flips, run.record};
  if (state.gameStarted && !run.startNotified) {
    run.startNotified = true;
    if (script.onStart) {
      script.onStart(state, view);
    }
  }
  if (script.onPass && (state.gameStarted || !script.onPassInPlayOnly)) {
    script.onPass(state, view);
  }
}

// The events a display's event source delivers.
bool isDisplayEvent(int type) {
  return type >= ALLEGRO_EVENT_DISPLAY_EXPOSE && type <= ALLEGRO_EVENT_DISPLAY_RESUME_DRAWING;
}

// Consumes what it delivers, a timer's tick or the next input, so it must be called once per event
// and after the clock has moved to the event's time.
void fillEvent(ActiveRun &run, int source, ALLEGRO_EVENT *event) {
  *event = ALLEGRO_EVENT{};
  if (source < 2) {
    StartedTimer &timer = run.timers[source];
    timer.count += 1;
    event->timer.type = ALLEGRO_EVENT_TIMER;
    event->timer.source = timer.timer;
    event->timer.count = timer.count;
    event->timer.timestamp = run.now;
    return;
  }
  const ScriptedInput &input = run.inputs[run.nextInput++];
  // Notes the moment of delivery, which is later than the input's own time when a rest or a slow
  // flip held the game up.
  run.record->inputTakenAt.push_back(run.now);
  event->any.type = static_cast<ALLEGRO_EVENT_TYPE>(input.type);
  event->any.timestamp = run.now;
  if (input.type == ALLEGRO_EVENT_DISPLAY_CLOSE) {
    event->display.source = run.state->display;
  } else {
    event->keyboard.keycode = input.keycode;
    event->keyboard.display = run.state->display;
  }
}

// Reads the capture area of the frame about to be shown off the back buffer.
void captureShownFrame(ActiveRun &run) {
  const int *area = run.script->captureArea;
  if (area[2] <= 0 || area[3] <= 0) {
    return;
  }
  ALLEGRO_BITMAP *screen = al_get_backbuffer(run.state->display);
  ALLEGRO_LOCKED_REGION *locked =
      al_lock_bitmap_region(screen, area[0], area[1], area[2], area[3],
                            ALLEGRO_PIXEL_FORMAT_ARGB_8888, ALLEGRO_LOCK_READONLY);
  if (locked == nullptr) {
    return;
  }
  RunRecord::Capture capture{run.record->flips, run.now, 14695981039346656037ull, {}};
  for (int y = 0; y < area[3]; ++y) {
    const auto *row = reinterpret_cast<const uint32_t *>(static_cast<const char *>(locked->data) +
                                                         static_cast<long>(y) * locked->pitch);
    for (int x = 0; x < area[2]; ++x) {
      // Alpha is masked off, so only colour enters the hash and the stored pixels.
      const uint32_t pixel = row[x] & 0x00FFFFFFu;
      // Folds the pixels in row order with wrapping 64-bit arithmetic. Equal areas give equal
      // hashes, so long runs can compare frames without keeping their pixels.
      capture.hash = (capture.hash ^ pixel) * 1099511628211ull;
      if (!run.script->captureHashesOnly) {
        capture.pixels.push_back(pixel);
      }
    }
  }
  al_unlock_bitmap(screen);
  run.record->captures.push_back(std::move(capture));
}

} // namespace

// Inputs may be added in any order, as runScripted sorts them. Returning the script lets calls be
// chained.
Script &Script::add(double time, int type, int keycode) {
  inputs.push_back(ScriptedInput{time, type, keycode});
  return *this;
}
Script &Script::press(double time, int keycode) {
  return add(time, ALLEGRO_EVENT_KEY_DOWN, keycode);
}
Script &Script::release(double time, int keycode) {
  return add(time, ALLEGRO_EVENT_KEY_UP, keycode);
}
// The key stays down for one tick period: a tap at 1.0 is released at 1.0 + tickPeriod.
Script &Script::tap(double time, int keycode) {
  return press(time, keycode).release(time + tickPeriod, keycode);
}
Script &Script::hold(double from, double to, int keycode) {
  return press(from, keycode).release(to, keycode);
}
Script &Script::closeWindow(double time) { return add(time, ALLEGRO_EVENT_DISPLAY_CLOSE); }

// quitAt counts from the start of the run, not from the Enter tap. The pass hook stays quiet until
// play has begun.
Script startedGame(unsigned int seed, double quitAt) {
  Script script;
  script.seed = seed;
  script.tap(startedGameEnterAt, keyEnter);
  script.quitAt = quitAt;
  script.onPassInPlayOnly = true;
  return script;
}

// Gives the input the current virtual time, so it is delivered without moving the clock, after any
// tick already due. Outside a run it does nothing.
void injectInput(int type, int keycode) {
  if (activeRun == nullptr) {
    return;
  }
  ActiveRun &run = *activeRun;
  // Keep the pending inputs in time order: this one goes after those already due.
  auto at = run.inputs.begin() + static_cast<long>(run.nextInput);
  while (at != run.inputs.end() && at->time <= run.now) {
    ++at;
  }
  // The insertion point follows each pending input due by now and precedes the later ones, which
  // keeps the vector sorted as nextSource expects.
  run.inputs.insert(at, ScriptedInput{run.now, type, keycode});
}

std::vector<LibraryCall> RunRecord::named(const std::string &name) const {
  std::vector<LibraryCall> out;
  for (const LibraryCall &call : calls) {
    if (call.name == name) {
      out.push_back(call);
    }
  }
  return out;
}

// Counts recorded calls, so it stays 0 for a script that doesn't record; the effects map is filled
// either way.
int RunRecord::timesPlayed(const std::string &sample) const {
  int n = 0;
  for (const LibraryCall &call : calls) {
    n += (call.name == "al_play_sample" && call.text == sample) ? 1 : 0;
  }
  return n;
}

std::vector<LibraryCall> RunRecord::frame(int flipsBefore) const {
  std::vector<LibraryCall> out;
  for (const LibraryCall &call : calls) {
    // Keeps names that begin with al_draw, so clears, flips and sounds of the same frame are left
    // out.
    if (call.frame == flipsBefore && call.name.rfind("al_draw", 0) == 0) {
      out.push_back(call);
    }
  }
  return out;
}

RunRecord runScripted(const Script &script, GameState &state) {
  RunRecord record;
  ActiveRun run;
  run.script = &script;
  run.record = &record;
  run.state = &state;
  // A copy, because injected inputs are added to it while the script stays unchanged and can be
  // run again.
  run.inputs = script.inputs;
  // The stable sort keeps inputs of the same moment in the order they were added, so a press and a
  // release at one time are not swapped.
  std::stable_sort(run.inputs.begin(), run.inputs.end(),
                   [](const ScriptedInput &a, const ScriptedInput &b) { return a.time < b.time; });
  // Set only for the duration of runGame. Leaving it set would have later calls use a run that no
  // longer exists.
  activeRun = &run;
  record.exitStatus = runGame(state);
  activeRun = nullptr;
  record.endTime = run.now;
  return record;
}

// The body runs inside the game's event wait, while a run is active, so its library calls meet the
// scripted behaviour. The flag limits it to one pass, and a run that never gets there aborts
// instead of letting the test pass with the body unexecuted.
RunRecord callInsideRun(const std::function<void()> &body) {
  GameState state{};
  Script script;
  script.quitAt = 0.05;
  bool called = false;
  script.onPass = [&](GameState &, const PassView &) {
    if (!called) {
      called = true;
      body();
    }
  };
  RunRecord run = runScripted(script, state);
  if (!called) {
    std::fprintf(stderr, "callInsideRun: the game never ran a pass\n");
    std::abort();
  }
  return run;
}

// Discards anything recorded earlier. The forward switch affects drawing calls only: sounds played
// outside a run go on to the library in either case.
void startRecordingCalls(bool forward) {
  recordedCalls.clear();
  recordingCalls = true;
  forwardWhileRecording = forward;
}

// The swap hands over the calls and leaves the shared list empty.
std::vector<LibraryCall> stopRecordingCalls() {
  recordingCalls = false;
  std::vector<LibraryCall> out;
  out.swap(recordedCalls);
  return out;
}

extern "C" {

void __wrap_al_wait_for_event(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_EVENT *event) {
  if (activeRun == nullptr) {
    __real_al_wait_for_event(queue, event);
    return;
  }
  ActiveRun &run = *activeRun;
  const auto now = std::chrono::steady_clock::now();
  // The first wait has no pass before it to measure. The real time was read before the hooks run,
  // so their cost doesn't count as the game's.
  if (run.record->passes > 0) {
    const double took = std::chrono::duration<double>(now - run.passStartedAt).count();
    run.record->worstPassSeconds = std::max(run.record->worstPassSeconds, took);
  }
  // Each wait starts a pass; the passes before it are complete.
  notifyPass(run);
  run.record->passes += 1;
  // closeSent makes this happen once; otherwise each later pass would queue another close. The
  // hooks and this injection come before nextSource, so what they add can be the very next event.
  if (run.now >= run.script->quitAt && !run.closeSent) {
    // The script is over: the player closes the window.
    run.closeSent = true;
    injectInput(ALLEGRO_EVENT_DISPLAY_CLOSE);
  }
  double when = 0;
  const int source = nextSource(run, when);
  // No timer runs and no input is pending, so a real wait would block forever; aborting shows the
  // cause at once.
  if (source < 0) {
    std::fprintf(stderr, "scripted run: nothing left to deliver\n");
    std::abort();
  }
  // An overdue event is delivered now, not in the past. After a rest from 1.0 to 1.5, a tick due
  // at 1.1 arrives at 1.5, and the clock never runs backwards.
  run.now = std::max(run.now, when);
  fillEvent(run, source, event);
  run.passStartedAt = std::chrono::steady_clock::now();
}

bool __wrap_al_is_event_queue_empty(ALLEGRO_EVENT_QUEUE *queue) {
  if (activeRun == nullptr) {
    return __real_al_is_event_queue_empty(queue);
  }
  double when = 0;
  ActiveRun &run = *activeRun;
  // An event counts as queued only once its time has come, so one due later leaves the queue empty
  // for now.
  const bool empty = nextSource(run, when) < 0 || when > run.now;
  // The play stage asks only once a frame is due: an empty queue runs it.
  if (empty && run.state->gameStarted && run.state->frameDue) {
    run.record->playFrames += 1;
  }
  return empty;
}

// Nothing sleeps in a run: the rest is noted and the clock jumps, which makes ticks falling within
// it overdue at the next wait.
void __wrap_al_rest(double seconds) {
  if (activeRun == nullptr) {
    __real_al_rest(seconds);
    return;
  }
  activeRun->record->rests.push_back(seconds);
  activeRun->now += seconds;
}

// The game waits with a timeout only while it rests on the display's events:
// such a wait is recorded among the rests, and its timeout keeps the virtual
// moment the rest ends.
void __wrap_al_init_timeout(ALLEGRO_TIMEOUT *timeout, double seconds) {
  if (activeRun == nullptr) {
    __real_al_init_timeout(timeout, seconds);
    return;
  }
  activeRun->record->rests.push_back(seconds);
  const double ends = activeRun->now + seconds;
  static_assert(sizeof(ALLEGRO_TIMEOUT) >= sizeof ends, "the rest's end fits in a timeout");
  // The timeout is opaque to its users, so its bytes can carry the end time as a double. The timed
  // wait copies it back out the same way.
  std::memcpy(timeout, &ends, sizeof ends);
}

// A queue of the display's events alone, during a rest: it receives the
// scripted display events that arrive before the rest ends, at their moments,
// while the main queue still holds them for later.
bool __wrap_al_wait_for_event_until(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_EVENT *event,
                                    ALLEGRO_TIMEOUT *timeout) {
  if (activeRun == nullptr) {
    return __real_al_wait_for_event_until(queue, event, timeout);
  }
  ActiveRun &run = *activeRun;
  double ends = 0;
  std::memcpy(&ends, timeout, sizeof ends);
  // Walks ahead without touching nextInput, which is why the main queue still delivers these
  // inputs afterwards.
  for (size_t i = run.nextInput; i < run.inputs.size(); ++i) {
    const ScriptedInput &input = run.inputs[i];
    if (input.time > ends) {
      break;
    }
    // The strict comparison keeps one event from being reported twice in a rest. For an event at
    // 2.0 in a rest ending at 3.0, the first call moves the clock to 2.0 and returns true; the
    // second skips it, moves to 3.0 and returns false.
    if (input.time > run.now && isDisplayEvent(input.type)) {
      run.now = input.time;
      *event = ALLEGRO_EVENT{};
      event->display.type = static_cast<ALLEGRO_EVENT_TYPE>(input.type);
      event->display.source = run.state->display;
      event->display.timestamp = input.time;
      return true;
    }
  }
  run.now = std::max(run.now, ends);
  return false;
}

// A run counts the play by name even when calls aren't recorded, then reports success without
// playing anything. The sample id is not filled in; only whether one was passed is recorded.
bool __wrap_al_play_sample(ALLEGRO_SAMPLE *sample, float gain, float pan, float speed,
                           ALLEGRO_PLAYMODE mode, ALLEGRO_SAMPLE_ID *id) {
  if (activeRun != nullptr) {
    activeRun->record->effects[soundName(sample)] += 1;
  }
  if (isRecording()) {
    record(LibraryCall{"al_play_sample",
                       {gain, pan, speed, static_cast<float>(mode), id == nullptr ? 0.0f : 1.0f},
                       ALLEGRO_COLOR{},
                       soundName(sample),
                       sample,
                       0,
                       0});
  }
  if (activeRun != nullptr) {
    return true;
  }
  return __real_al_play_sample(sample, gain, pan, speed, mode, id);
}

bool __wrap_al_play_sample_instance(ALLEGRO_SAMPLE_INSTANCE *instance) {
  if (isRecording()) {
    record(
        LibraryCall{"al_play_sample_instance", {}, ALLEGRO_COLOR{}, std::string(), instance, 0, 0});
  }
  if (activeRun != nullptr) {
    return true;
  }
  return __real_al_play_sample_instance(instance);
}

void __wrap_al_flip_display(void) {
  if (activeRun == nullptr) {
    __real_al_flip_display();
    return;
  }
  if (activeRun->script->realDrawing) {
    // Captured before the picture is handed to the display, and before the counter moves, so the
    // capture carries the number of flips made before it.
    captureShownFrame(*activeRun);
    if (!activeRun->script->screenKeepsPicture) {
      __real_al_flip_display();
    }
  }
  if (activeRun->script->recordCalls) {
    record(LibraryCall{"al_flip_display", {}, ALLEGRO_COLOR{}, std::string(), nullptr, 0, 0});
  }
  // Raised after the flip is recorded, so the flip belongs to the frame it ends.
  activeRun->record->flips += 1;
  activeRun->now += activeRun->script->flipCost;
}

void __wrap_al_start_timer(ALLEGRO_TIMER *timer) {
  if (activeRun == nullptr) {
    __real_al_start_timer(timer);
    return;
  }
  // The real timers never run: their ticks come from the virtual clock.
  ActiveRun &run = *activeRun;
  // The order of starting fixes each timer's index and so which goes first when ticks coincide.
  // Starts beyond the second are ignored.
  if (run.timerCount < 2) {
    run.timers[run.timerCount++] = StartedTimer{timer, run.now, 0};
  }
}

// The game's steady ticks stand for its two timers started one after the
// other, and tick on the virtual clock just as they would.
bool __wrap_startSteadyTicks(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_TIMER *first,
                             ALLEGRO_TIMER *second, double period) {
  if (activeRun == nullptr) {
    return __real_startSteadyTicks(queue, first, second, period);
  }
  // Both start at the same virtual moment, so the first timer's tick always comes just ahead of
  // the second's. In a run the spacing is tickPeriod.
  __wrap_al_start_timer(first);
  __wrap_al_start_timer(second);
  return true;
}

// A scripted run that does not really draw has the game keep no pictures: the
// board and the balls are then drawn call by call, which is what the tests
// look at. Kept pictures are tested against those calls pixel by pixel.
ALLEGRO_BITMAP *__wrap_al_create_bitmap(int w, int h) {
  // refuseBitmaps makes creation fail even in a run that really draws, so the call-by-call path
  // can be drawn for real as well.
  if (activeRun != nullptr &&
      (!activeRun->script->realDrawing || activeRun->script->refuseBitmaps)) {
    return nullptr;
  }
  return __real_al_create_bitmap(w, h);
}

// Start-up's add-ons and devices: the one a script names fails, unstarted.
#define RIVALSNAKE_START_SEAM(name)                                                                \
  bool __wrap_##name(void) {                                                                       \
    if (activeRun != nullptr && activeRun->script->failingStart == #name) {                        \
      return false;                                                                                \
    }                                                                                              \
    return __real_##name();                                                                        \
  }
// Each line defines one wrapper. The script's failingStart is compared with the function's own
// name as text, so it must be spelled exactly, for instance al_install_keyboard.
RIVALSNAKE_START_SEAM(al_init_primitives_addon)
RIVALSNAKE_START_SEAM(al_install_keyboard)
RIVALSNAKE_START_SEAM(al_init_font_addon)
RIVALSNAKE_START_SEAM(al_init_ttf_addon)
RIVALSNAKE_START_SEAM(al_init_image_addon)
RIVALSNAKE_START_SEAM(al_init_acodec_addon)
#undef RIVALSNAKE_START_SEAM

int64_t __wrap_platformTime64(int64_t *out) {
  if (activeRun == nullptr) {
    return __real_platformTime64(out);
  }
  const int64_t seed = activeRun->script->seed;
  if (out != nullptr) {
    *out = seed;
  }
  return seed;
}

// The drawing wrappers record first and then forward if allowed, so a call is noted even when
// nothing is drawn. Arguments keep their order with the thickness last, and the colour is stored
// separately.
void __wrap_al_draw_filled_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR c) {
  recordDraw("al_draw_filled_rectangle", {x1, y1, x2, y2}, c);
  if (shouldForwardDrawing()) {
    __real_al_draw_filled_rectangle(x1, y1, x2, y2, c);
  }
}

void __wrap_al_draw_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR c,
                              float thickness) {
  recordDraw("al_draw_rectangle", {x1, y1, x2, y2, thickness}, c);
  if (shouldForwardDrawing()) {
    __real_al_draw_rectangle(x1, y1, x2, y2, c, thickness);
  }
}

void __wrap_al_draw_line(float x1, float y1, float x2, float y2, ALLEGRO_COLOR c, float thickness) {
  recordDraw("al_draw_line", {x1, y1, x2, y2, thickness}, c);
  if (shouldForwardDrawing()) {
    __real_al_draw_line(x1, y1, x2, y2, c, thickness);
  }
}

void __wrap_al_draw_filled_circle(float cx, float cy, float r, ALLEGRO_COLOR c) {
  recordDraw("al_draw_filled_circle", {cx, cy, r}, c);
  if (shouldForwardDrawing()) {
    __real_al_draw_filled_circle(cx, cy, r, c);
  }
}

void __wrap_al_draw_circle(float cx, float cy, float r, ALLEGRO_COLOR c, float thickness) {
  recordDraw("al_draw_circle", {cx, cy, r, thickness}, c);
  if (shouldForwardDrawing()) {
    __real_al_draw_circle(cx, cy, r, c, thickness);
  }
}

// A variadic call can't be passed on as it stands, so the text is formatted here, cut to 511
// characters if longer. It is drawn with al_draw_text, which takes plain text, so a percent sign
// in the result isn't interpreted again.
void __wrap_al_draw_textf(const ALLEGRO_FONT *font, ALLEGRO_COLOR c, float x, float y, int flags,
                          const char *format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  recordDraw("al_draw_textf", {x, y, static_cast<float>(flags)}, c, font, text);
  if (shouldForwardDrawing()) {
    al_draw_text(font, c, x, y, flags, text);
  }
}

void __wrap_al_draw_bitmap(ALLEGRO_BITMAP *bitmap, float dx, float dy, int flags) {
  recordDraw("al_draw_bitmap", {dx, dy, static_cast<float>(flags)}, ALLEGRO_COLOR{}, bitmap);
  if (shouldForwardDrawing()) {
    __real_al_draw_bitmap(bitmap, dx, dy, flags);
  }
}

void __wrap_al_clear_to_color(ALLEGRO_COLOR c) {
  recordDraw("al_clear_to_color", {}, c);
  if (shouldForwardDrawing()) {
    __real_al_clear_to_color(c);
  }
}

} // extern "C"
