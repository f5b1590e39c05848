/*
 * Reads the standard clock as 64 bits, keeping failure at -1 even where time_t is unsigned.
 */
#include "platform/calendar_time.h"

#include <ctime>

int64_t platformTime64(int64_t *out) {
  const std::time_t now = std::time(nullptr);
  const int64_t seconds = now == static_cast<std::time_t>(-1) ? -1 : static_cast<int64_t>(now);
  if (out != nullptr) {
    *out = seconds;
  }
  return seconds;
}
