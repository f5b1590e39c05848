// The game's own ticks stand for its two timers exactly as the library's
// would arrive, and its timed wait ends at its deadline or with an event.
// (That a step of the calendar clock leaves both alone is checked end to end,
// on the real game: tests/e2e/calendar_clock_test.sh.)
#include "platform/steady_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

class SteadyClock : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(al_init());
    queue = al_create_event_queue();
    first = al_create_timer(1.0 / 60);
    second = al_create_timer(1.0 / 60);
    ASSERT_NE(queue, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
  }
  void TearDown() override {
    stopSteadyTicks();
    al_destroy_timer(second);
    al_destroy_timer(first);
    al_destroy_event_queue(queue);
  }
  ALLEGRO_EVENT_QUEUE *queue = nullptr;
  ALLEGRO_TIMER *first = nullptr;
  ALLEGRO_TIMER *second = nullptr;
};

// Where there is no steady clock of the game's own the library's timers run.
bool steadyTicksExpected() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  return true;
#else
  return false;
#endif
}

TEST_F(SteadyClock, TicksComeAsTheTwoTimersTicksInTurnAndStopWhenAsked) {
  const bool started = startSteadyTicks(queue, first, second, 1.0 / 60);
  ASSERT_EQ(started, steadyTicksExpected());
  if (!started) {
    GTEST_SKIP() << "no steady ticks on this platform";
  }
  for (int64_t n = 1; n <= 5; ++n) {
    for (ALLEGRO_TIMER *timer : {first, second}) {
      ALLEGRO_EVENT event;
      al_wait_for_event(queue, &event);
      steadyTickAsTimerEvent(event);
      ASSERT_EQ(event.type, ALLEGRO_EVENT_TIMER);
      EXPECT_EQ(event.timer.source, timer) << "tick " << n;
      EXPECT_EQ(event.timer.count, n);
    }
  }
  // The library's timers themselves never ran.
  EXPECT_FALSE(al_get_timer_started(first));
  EXPECT_EQ(al_get_timer_count(first), 0);

  stopSteadyTicks();
  al_flush_event_queue(queue);
  al_rest(0.1);
  EXPECT_TRUE(al_is_event_queue_empty(queue)) << "a tick came after the ticks were stopped";
}

TEST_F(SteadyClock, OtherEventsAreNotTakenForTicks) {
  ALLEGRO_EVENT_SOURCE source;
  al_init_user_event_source(&source);
  al_register_event_source(queue, &source);
  ALLEGRO_EVENT sent{};
  sent.user.type = ALLEGRO_GET_EVENT_TYPE('T', 'e', 's', 't');
  sent.user.data1 = 7;
  al_emit_user_event(&source, &sent, nullptr);
  ALLEGRO_EVENT event;
  al_wait_for_event(queue, &event);
  steadyTickAsTimerEvent(event);
  EXPECT_EQ(event.type, sent.user.type);
  EXPECT_EQ(event.user.data1, 7);
  al_destroy_user_event_source(&source);
}

// The same wait with the ticks running (the game's own clock) and without
// (the library's), and a deadline already past.
TEST_F(SteadyClock, TimedWaitEndsAtItsDeadlineOrWithTheEventThatCame) {
  ALLEGRO_EVENT_QUEUE *restQueue = al_create_event_queue();
  ASSERT_NE(restQueue, nullptr);
  ALLEGRO_EVENT_SOURCE source;
  al_init_user_event_source(&source);
  al_register_event_source(restQueue, &source);
  for (const bool ticking : {true, false}) {
    SCOPED_TRACE(ticking ? "steady ticks running" : "the library's clock");
    if (ticking && !startSteadyTicks(queue, first, second, 1.0 / 60)) {
      continue;
    }
    SteadyTimeout timeout;
    initSteadyTimeout(timeout, 0.2);
    EXPECT_EQ(timeout.endsAt >= 0, ticking);
    ALLEGRO_EVENT sent{};
    sent.user.type = ALLEGRO_GET_EVENT_TYPE('T', 'e', 's', 't');
    al_emit_user_event(&source, &sent, nullptr);
    ALLEGRO_EVENT event;
    ASSERT_TRUE(waitForEventUntilSteady(restQueue, event, timeout));
    EXPECT_EQ(event.type, sent.user.type);

    const auto waitStarted = std::chrono::steady_clock::now();
    EXPECT_FALSE(waitForEventUntilSteady(restQueue, event, timeout));
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - waitStarted).count();
    EXPECT_GT(waited, 0.1) << "the wait ended long before its deadline";
    EXPECT_TRUE(al_is_event_queue_empty(restQueue));

    initSteadyTimeout(timeout, 0);
    EXPECT_FALSE(waitForEventUntilSteady(restQueue, event, timeout));
    stopSteadyTicks();
  }
  al_destroy_user_event_source(&source);
  al_destroy_event_queue(restQueue);
}

} // namespace
