#include "platform/sound_server.h"

#if defined(RIVALSNAKE_LINUX_SOUND)

#include <pulse/pulseaudio.h>

#include <atomic>

namespace {

// Microseconds between attempts to reach the server again once it has gone.
constexpr pa_usec_t retryPeriod = 1000000;

pa_threaded_mainloop *watchLoop = nullptr;
pa_context *watchContext = nullptr;
// Only the watching thread reads and writes these two.
bool everConnected = false;
bool serverGone = false;

std::atomic<bool> wentAway{false};
std::atomic<bool> cameBack{false};

void connectAgain(pa_mainloop_api *, pa_time_event *event, const struct timeval *, void *);

void scheduleRetry() {
  pa_mainloop_api *api = pa_threaded_mainloop_get_api(watchLoop);
  struct timeval when;
  pa_timeval_add(pa_gettimeofday(&when), retryPeriod);
  api->time_new(api, &when, connectAgain, nullptr);
}

void onStateChange(pa_context *context, void *) {
  switch (pa_context_get_state(context)) {
  case PA_CONTEXT_READY:
    everConnected = true;
    if (serverGone) {
      serverGone = false;
      cameBack = true;
    }
    break;
  case PA_CONTEXT_FAILED:
  case PA_CONTEXT_TERMINATED:
    // No server from the start: the library is not playing through one.
    if (!everConnected) {
      break;
    }
    if (!serverGone) {
      serverGone = true;
      wentAway = true;
    }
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
    pa_context_disconnect(watchContext);
    pa_context_unref(watchContext);
    watchContext = nullptr;
  }
}

void connectAgain(pa_mainloop_api *api, pa_time_event *event, const struct timeval *, void *) {
  api->time_free(event);
  dropContext();
  if (!connect()) {
    scheduleRetry();
  }
}

} // namespace

void watchSoundServer() {
  if (watchLoop != nullptr) {
    return;
  }
  watchLoop = pa_threaded_mainloop_new();
  if (watchLoop == nullptr) {
    return;
  }
  pa_threaded_mainloop_lock(watchLoop);
  const bool started = connect() && pa_threaded_mainloop_start(watchLoop) >= 0;
  if (!started) {
    dropContext();
  }
  pa_threaded_mainloop_unlock(watchLoop);
  if (!started) {
    pa_threaded_mainloop_free(watchLoop);
    watchLoop = nullptr;
  }
}

bool soundServerWentAway() { return wentAway.exchange(false); }

bool soundServerCameBack() { return cameBack.exchange(false); }

void stopWatchingSoundServer() {
  if (watchLoop == nullptr) {
    return;
  }
  pa_threaded_mainloop_stop(watchLoop);
  dropContext();
  pa_threaded_mainloop_free(watchLoop);
  watchLoop = nullptr;
}

#else

void watchSoundServer() {}

bool soundServerWentAway() { return false; }

bool soundServerCameBack() { return false; }

void stopWatchingSoundServer() {}

#endif
