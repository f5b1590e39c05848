#include "platform/fatal_message.h"

#include <cstdarg>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Room for the longest folder name a system allows, and the words around it.
char keptMessage[8192];

} // namespace

void reportFatal(const char *format, ...) {
  std::va_list args;
  va_start(args, format);
  const int prefix = std::snprintf(keptMessage, sizeof keptMessage, "rivalsnake: ");
  std::vsnprintf(keptMessage + prefix, sizeof keptMessage - prefix, format, args);
  va_end(args);
  // One write, so the line stays whole beside the sound libraries' own.
  std::fprintf(stderr, "%s\n", keptMessage);
}

#ifdef _WIN32

void showFatalMessage() {
  if (keptMessage[0] == '\0') {
    return;
  }
  // The message holds folder names, which the library gives as UTF-8.
  wchar_t text[sizeof keptMessage];
  if (MultiByteToWideChar(CP_UTF8, 0, keptMessage, -1, text, sizeof keptMessage) == 0) {
    return;
  }
  MessageBoxW(nullptr, text, L"Rival Snake", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

#else

void showFatalMessage() {}

#endif
