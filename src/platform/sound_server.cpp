#include "platform/sound_server.h"

#if defined(RIVALSNAKE_LINUX_SOUND)

#include <pulse/pulseaudio.h>
#include <pulse/simple.h>

#include <dlfcn.h>
#include <pthread.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace {

// Microseconds between attempts to reach the server again once it has gone.
constexpr pa_usec_t retryPeriod = 1000000;
// The longest wait for the first answer: a server that runs answers within
// a few milliseconds, and the title still shows within a second of the start.
constexpr pa_usec_t answerWait = 150000;
// The library's teardown at exit, at most.
constexpr long teardownNanoseconds = 500000000;

pa_threaded_mainloop *watchLoop = nullptr;
pa_context *watchContext = nullptr;

// Read and written under the loop's lock (its callbacks hold it).
bool firstAnswerTold = false; // watchSoundServer has returned
bool firstConnectFailed = false;
bool connected = false;
bool sinksListed = false; // the list of sinks has come since connecting
constexpr int maxSinks = 64;
uint32_t sinks[maxSinks];
int sinkCount = 0;
bool toldCanPlay = true;               // what the game's thread was last told
pa_time_event *waitDeadline = nullptr; // until the wait for an answer is over

// Twice the number of changes, plus one while a stream can play. Written
// under the loop's lock.
std::atomic<unsigned> news{1};
unsigned newsSeen = 1; // the game's thread's

void tellChange() {
  // Until the sinks are listed the server's state is not known yet.
  if (connected && !sinksListed) {
    return;
  }
  const bool canPlay = connected && sinkCount > 0;
  if (canPlay != toldCanPlay) {
    toldCanPlay = canPlay;
    news.store((news.load() / 2 + 1) * 2 + (canPlay ? 1 : 0));
  }
}

void addSink(uint32_t index) {
  for (int k = 0; k < sinkCount; ++k) {
    if (sinks[k] == index) {
      return;
    }
  }
  if (sinkCount < maxSinks) {
    sinks[sinkCount++] = index;
  }
}

void removeSink(uint32_t index) {
  for (int k = 0; k < sinkCount; ++k) {
    if (sinks[k] == index) {
      sinks[k] = sinks[--sinkCount];
      return;
    }
  }
}

void onSinkListed(pa_context *, const pa_sink_info *info, int eol, void *) {
  if (eol != 0) {
    sinksListed = true;
    tellChange();
    return;
  }
  addSink(info->index);
}

void onSinkEvent(pa_context *, pa_subscription_event_type_t type, uint32_t index, void *) {
  if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SINK) {
    return;
  }
  switch (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) {
  case PA_SUBSCRIPTION_EVENT_NEW:
    addSink(index);
    break;
  case PA_SUBSCRIPTION_EVENT_REMOVE:
    removeSink(index);
    break;
  default:
    return;
  }
  tellChange();
}

void unrefOperation(pa_operation *operation) {
  if (operation != nullptr) {
    pa_operation_unref(operation);
  }
}

// Sinks that come and go: the only one removed (a headset unplugged) loses
// the stream as surely as a server that goes.
void followSinks(pa_context *context) {
  pa_context_set_subscribe_callback(context, onSinkEvent, nullptr);
  unrefOperation(pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SINK, nullptr, nullptr));
  unrefOperation(pa_context_get_sink_info_list(context, onSinkListed, nullptr));
}

void connectAgain(pa_mainloop_api *, pa_time_event *event, const struct timeval *, void *);

bool retryPending = false;

// Once however often a failure is told (a connection refused at once is
// told by its state and by its result).
void scheduleRetry() {
  if (retryPending) {
    return;
  }
  retryPending = true;
  pa_mainloop_api *api = pa_threaded_mainloop_get_api(watchLoop);
  struct timeval when;
  pa_timeval_add(pa_gettimeofday(&when), retryPeriod);
  api->time_new(api, &when, connectAgain, nullptr);
}

void onStateChange(pa_context *context, void *) {
  switch (pa_context_get_state(context)) {
  case PA_CONTEXT_READY:
    connected = true;
    sinksListed = false;
    sinkCount = 0;
    followSinks(context);
    pa_threaded_mainloop_signal(watchLoop, 0);
    break;
  case PA_CONTEXT_FAILED:
  case PA_CONTEXT_TERMINATED:
    // No server from the start: the library is not playing through one.
    if (!firstAnswerTold) {
      firstConnectFailed = true;
      pa_threaded_mainloop_signal(watchLoop, 0);
      break;
    }
    connected = false;
    sinksListed = false;
    sinkCount = 0;
    tellChange();
    scheduleRetry();
    break;
  default:
    break;
  }
}

bool connect() {
  watchContext = pa_context_new(pa_threaded_mainloop_get_api(watchLoop), "rivalsnake");
  if (watchContext == nullptr) {
    return false;
  }
  pa_context_set_state_callback(watchContext, onStateChange, nullptr);
  // Never starts a server itself: only one the player runs counts.
  return pa_context_connect(watchContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
}

void dropContext() {
  if (watchContext != nullptr) {
    pa_context_set_state_callback(watchContext, nullptr, nullptr);
    pa_context_set_subscribe_callback(watchContext, nullptr, nullptr);
    pa_context_disconnect(watchContext);
    pa_context_unref(watchContext);
    watchContext = nullptr;
  }
}

void connectAgain(pa_mainloop_api *api, pa_time_event *event, const struct timeval *, void *) {
  api->time_free(event);
  retryPending = false;
  dropContext();
  if (!connect()) {
    scheduleRetry();
  }
}

void onWaitOver(pa_mainloop_api *api, pa_time_event *event, const struct timeval *, void *) {
  api->time_free(event);
  waitDeadline = nullptr;
  pa_threaded_mainloop_signal(watchLoop, 0);
}

// Called with the loop's lock held: waits on the loop until the first
// connection is made or has failed, or the answer's time is up.
void waitForFirstAnswer() {
  pa_mainloop_api *api = pa_threaded_mainloop_get_api(watchLoop);
  struct timeval when;
  pa_timeval_add(pa_gettimeofday(&when), answerWait);
  waitDeadline = api->time_new(api, &when, onWaitOver, nullptr);
  while (!connected && !firstConnectFailed && waitDeadline != nullptr) {
    pa_threaded_mainloop_wait(watchLoop);
  }
  if (waitDeadline != nullptr) {
    api->time_free(waitDeadline);
    waitDeadline = nullptr;
  }
}

void freeLoop() {
  dropContext();
  pa_threaded_mainloop_free(watchLoop);
  watchLoop = nullptr;
}

int exitStatus = 0;

void *endIfStillRunning(void *) {
  const struct timespec allowed = {0, teardownNanoseconds};
  nanosleep(&allowed, nullptr);
  _exit(exitStatus);
}

// At exit, before the library's own exit hook: the teardown that follows is
// timed.
void timeTeardown(int status, void *) {
  exitStatus = status;
  pthread_t timer;
  if (pthread_create(&timer, nullptr, endIfStillRunning, nullptr) == 0) {
    pthread_detach(timer);
  }
}

} // namespace

// The library's voice thread writes its blocks to the stream without ever
// looking at the result: on a lost stream each write fails at once, and the
// thread mixes and writes again as fast as a core allows until the game's
// thread drops the voice, which may be resting for two seconds. Defined in
// the program, this is the write the library calls; a failed block takes the
// time it would have played for (the library writes 1024 frames, 23 ms at
// 44.1 kHz), so a lost stream costs what a playing one does.
extern "C" int pa_simple_write(pa_simple *stream, const void *data, size_t bytes, int *error) {
  using Write = int (*)(pa_simple *, const void *, size_t, int *);
  static const Write libraryWrite = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "pa_simple_write"));
  const int result = libraryWrite != nullptr ? libraryWrite(stream, data, bytes, error) : -1;
  if (result < 0) {
    const struct timespec block = {0, 20000000};
    nanosleep(&block, nullptr);
  }
  return result;
}

SoundServerAnswer watchSoundServer() {
  if (watchLoop != nullptr) {
    return soundServerAnswers;
  }
  watchLoop = pa_threaded_mainloop_new();
  if (watchLoop == nullptr) {
    return noSoundServer;
  }
  pa_threaded_mainloop_lock(watchLoop);
  if (!connect() || pa_threaded_mainloop_start(watchLoop) < 0) {
    pa_threaded_mainloop_unlock(watchLoop);
    freeLoop();
    return noSoundServer;
  }
  waitForFirstAnswer();
  firstAnswerTold = true;
  SoundServerAnswer answer = soundServerAnswers;
  if (firstConnectFailed) {
    answer = noSoundServer;
  } else if (!connected) {
    // Not playing yet: the game is told when it can.
    answer = soundServerSilent;
    toldCanPlay = false;
    news.store(0);
    newsSeen = 0;
  }
  pa_threaded_mainloop_unlock(watchLoop);
  if (answer == noSoundServer) {
    pa_threaded_mainloop_stop(watchLoop);
    freeLoop();
  }
  return answer;
}

bool soundServerChanged(bool &canPlay) {
  const unsigned now = news.load();
  if (now == newsSeen) {
    return false;
  }
  newsSeen = now;
  canPlay = (now & 1) != 0;
  return true;
}

void stopWatchingSoundServer() {
  if (watchLoop == nullptr) {
    return;
  }
  pa_threaded_mainloop_stop(watchLoop);
  freeLoop();
}

void boundLibraryTeardown() {
  // Registered after the library's exit hook, so it runs before it.
  on_exit(timeTeardown, nullptr);
}

#else

SoundServerAnswer watchSoundServer() { return noSoundServer; }

bool soundServerChanged(bool &) { return false; }

void stopWatchingSoundServer() {}

void boundLibraryTeardown() {}

#endif
