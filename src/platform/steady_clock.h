// The game's own ticks and timed waits, counted on the system's monotonic
// clock where the library counts the calendar clock. Debian's Allegro times
// its timers and its timed waits by the calendar clock, so a step of that
// clock (a resume from suspend, a time sync) would bring every tick it
// skipped in one burst, or none for as long as it went back, and a rest
// would end at once or an hour late. On Linux the ticks come from a thread
// of the game's own; elsewhere (Windows, the browser) the library's clock is
// steady already, and the game uses the library's timers and waits.
#pragma once

#include <allegro5/allegro.h>

#include <cstdint>

// Starts `first` and then `second` ticking every `period` seconds from now,
// into `queue`, as al_start_timer would start each of them: tick n of either
// comes n periods after the start, `first`'s before `second`'s, with the
// count n. The timers themselves are never started; each tick arrives as an
// event that steadyTickAsTimerEvent turns into the timer's own. A tick held
// up for long (the process stopped) is sent once, without the ticks it
// missed. False where there is no such clock or the thread cannot start: the
// caller then starts the library's timers. C linkage keeps the symbol plain,
// so a test build can stand in for the clock.
extern "C" bool startSteadyTicks(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_TIMER *first,
                                 ALLEGRO_TIMER *second, double period);

// No tick is sent once this returns. Harmless when none run.
void stopSteadyTicks();

// A tick taken from the queue becomes the ALLEGRO_EVENT_TIMER its timer
// would have sent (type, source, count); any other event is left alone.
void steadyTickAsTimerEvent(ALLEGRO_EVENT &event);

// al_init_timeout and al_wait_for_event_until, counted on the monotonic clock
// while the steady ticks run, and the library's own calls otherwise.
struct SteadyTimeout {
  ALLEGRO_TIMEOUT library; // the library's deadline, where no steady ticks run
  int64_t endsAt;          // nanoseconds on the monotonic clock, else -1
};
void initSteadyTimeout(SteadyTimeout &timeout, double seconds);
// Takes the next event of `queue` into `event` and returns true, or returns
// false once the deadline has passed with no event.
bool waitForEventUntilSteady(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_EVENT &event,
                             SteadyTimeout &timeout);
