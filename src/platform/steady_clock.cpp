#include "platform/steady_clock.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <pthread.h>

namespace {

constexpr ALLEGRO_EVENT_TYPE tickEventType = ALLEGRO_GET_EVENT_TYPE('R', 'S', 't', 'k');
constexpr ALLEGRO_EVENT_TYPE alarmEventType = ALLEGRO_GET_EVENT_TYPE('R', 'S', 'a', 'l');
// A thread this late has been held up (the process stopped): the ticks it
// missed are dropped, not sent in a burst.
constexpr int64_t stallLimit = 250000000;

// The thread sleeps for lengths of time, which Linux counts on the monotonic
// clock, and wakes at least once a tick: the flags below are read then.
// (Lengths rather than deadlines: libfaketime, which the tests step the
// calendar clock with, turns waits for monotonic deadlines into spins.)
struct Ticker {
  pthread_t thread;
  bool running;
  bool exitHookSet;
  std::atomic<bool> stopping;
  std::atomic<int64_t> alarmAt; // when the next alarm is due, or -1
  ALLEGRO_EVENT_SOURCE ticks;   // registered with the game's queue
  ALLEGRO_EVENT_SOURCE alarms;  // registered with the queue a rest waits on
  ALLEGRO_TIMER *timers[2];
  double period;
  int64_t periodLength; // nanoseconds, rounded
  int64_t startedAt;    // the moment of tick 0
  int64_t count;        // ticks sent
};

Ticker ticker;

int64_t monotonicNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Sleeps until `moment` or a little before it (a signal): callers look at
// the clock again.
void sleepUntil(int64_t moment) {
  const int64_t left = moment - monotonicNow();
  if (left <= 0) {
    return;
  }
  const timespec length{static_cast<time_t>(left / 1000000000),
                        static_cast<long>(left % 1000000000)};
  clock_nanosleep(CLOCK_MONOTONIC, 0, &length, nullptr);
}

// Tick n is due n periods after tick 0, reckoned afresh each time so the
// rounding never adds up.
int64_t tickDue(int64_t n) {
  return ticker.startedAt + std::llround(static_cast<double>(n) * ticker.period * 1e9);
}

void sendTick(int64_t n) {
  for (ALLEGRO_TIMER *timer : ticker.timers) {
    ALLEGRO_EVENT event{};
    event.user.type = tickEventType;
    event.user.data1 = reinterpret_cast<intptr_t>(timer);
    event.user.data2 = static_cast<intptr_t>(n);
    al_emit_user_event(&ticker.ticks, &event, nullptr);
  }
}

void sendAlarm() {
  ALLEGRO_EVENT event{};
  event.user.type = alarmEventType;
  al_emit_user_event(&ticker.alarms, &event, nullptr);
}

void *runTicker(void *) {
  while (!ticker.stopping.load()) {
    const int64_t now = monotonicNow();
    const int64_t due = tickDue(ticker.count + 1);
    if (now >= due) {
      if (now - due > stallLimit) {
        ticker.startedAt += now - due;
      }
      ticker.count += 1;
      sendTick(ticker.count);
      continue;
    }
    int64_t alarm = ticker.alarmAt.load();
    if (alarm >= 0 && now >= alarm) {
      // Cleared only if no newer alarm was set meanwhile.
      ticker.alarmAt.compare_exchange_strong(alarm, -1);
      sendAlarm();
      continue;
    }
    sleepUntil(alarm >= 0 && alarm < due ? alarm : due);
  }
  return nullptr;
}

// Before the library's own exit hook, which destroys the queues: a program
// that exits without its teardown (a lost display) stops the thread first.
void stopAtExit() { stopSteadyTicks(); }

} // namespace

bool startSteadyTicks(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_TIMER *first, ALLEGRO_TIMER *second,
                      double period) {
  if (ticker.running || !(period > 0)) {
    return false;
  }
  al_init_user_event_source(&ticker.ticks);
  al_init_user_event_source(&ticker.alarms);
  al_register_event_source(queue, &ticker.ticks);
  ticker.timers[0] = first;
  ticker.timers[1] = second;
  ticker.period = period;
  ticker.periodLength = std::llround(period * 1e9);
  ticker.startedAt = monotonicNow();
  ticker.count = 0;
  ticker.alarmAt.store(-1);
  ticker.stopping.store(false);
  if (pthread_create(&ticker.thread, nullptr, runTicker, nullptr) != 0) {
    al_destroy_user_event_source(&ticker.alarms);
    al_destroy_user_event_source(&ticker.ticks);
    return false;
  }
  ticker.running = true;
  if (!ticker.exitHookSet) {
    ticker.exitHookSet = true;
    std::atexit(stopAtExit);
  }
  return true;
}

void stopSteadyTicks() {
  if (!ticker.running) {
    return;
  }
  ticker.stopping.store(true);
  pthread_join(ticker.thread, nullptr);
  ticker.running = false;
  al_destroy_user_event_source(&ticker.alarms);
  al_destroy_user_event_source(&ticker.ticks);
}

void steadyTickAsTimerEvent(ALLEGRO_EVENT &event) {
  if (event.type != tickEventType || event.user.source != &ticker.ticks) {
    return;
  }
  ALLEGRO_TIMER *timer = reinterpret_cast<ALLEGRO_TIMER *>(event.user.data1);
  const int64_t count = static_cast<int64_t>(event.user.data2);
  const double timestamp = event.user.timestamp;
  event = ALLEGRO_EVENT{};
  event.timer.type = ALLEGRO_EVENT_TIMER;
  event.timer.source = timer;
  event.timer.timestamp = timestamp;
  event.timer.count = count;
}

void initSteadyTimeout(SteadyTimeout &timeout, double seconds) {
  if (!ticker.running) {
    timeout.endsAt = -1;
    al_init_timeout(&timeout.library, seconds);
    return;
  }
  timeout.endsAt = monotonicNow() + (seconds > 0 ? std::llround(seconds * 1e9) : 0);
}

bool waitForEventUntilSteady(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_EVENT &event,
                             SteadyTimeout &timeout) {
  if (timeout.endsAt < 0 || !ticker.running) {
    return al_wait_for_event_until(queue, &event, &timeout.library);
  }
  al_register_event_source(queue, &ticker.alarms); // once: the library ignores a repeat
  for (;;) {
    const int64_t left = timeout.endsAt - monotonicNow();
    if (left <= 0) {
      return false;
    }
    // The thread sees a new alarm when it next wakes, within a tick: the
    // last moments of a wait are slept here, and what comes meanwhile waits
    // in the queue.
    if (left <= ticker.periodLength) {
      sleepUntil(timeout.endsAt);
      continue;
    }
    ticker.alarmAt.store(timeout.endsAt);
    al_wait_for_event(queue, &event);
    // An alarm only wakes the wait; the clock above says whether it is over.
    if (event.type != alarmEventType || event.user.source != &ticker.alarms) {
      return true;
    }
  }
}

#else

bool startSteadyTicks(ALLEGRO_EVENT_QUEUE *, ALLEGRO_TIMER *, ALLEGRO_TIMER *, double) {
  return false;
}

void stopSteadyTicks() {}

void steadyTickAsTimerEvent(ALLEGRO_EVENT &) {}

void initSteadyTimeout(SteadyTimeout &timeout, double seconds) {
  timeout.endsAt = -1;
  al_init_timeout(&timeout.library, seconds);
}

bool waitForEventUntilSteady(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_EVENT &event,
                             SteadyTimeout &timeout) {
  return al_wait_for_event_until(queue, &event, &timeout.library);
}

#endif
