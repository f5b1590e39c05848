#include "platform/fatal_message.h"

#include <cstdarg>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Room for the longest folder name a system allows, and the words around it.
char formatted[8192];
// The line escaped (an escape is at most four bytes for one), as written:
// the fatal one kept for the message box, the others apart from it.
char keptMessage[4 * sizeof formatted];
char toldLine[4 * sizeof formatted];

// The length of the UTF-8 character that starts at `s` if it is a well-formed
// one of two to four bytes and not a C1 control, else 0.
int printableSequence(const unsigned char *s) {
  const unsigned char c = s[0];
  auto continues = [&](int k) { return (s[k] & 0xC0) == 0x80; };
  if (c >= 0xC2 && c <= 0xDF) {
    // U+0080 to U+009F are the C1 controls (0x9B alone starts a sequence).
    return continues(1) && !(c == 0xC2 && s[1] < 0xA0) ? 2 : 0;
  }
  if (c >= 0xE0 && c <= 0xEF) {
    const bool overlong = c == 0xE0 && s[1] < 0xA0;
    const bool surrogate = c == 0xED && s[1] >= 0xA0;
    return continues(1) && continues(2) && !overlong && !surrogate ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const bool overlong = c == 0xF0 && s[1] < 0x90;
    const bool beyond = c == 0xF4 && s[1] >= 0x90;
    return continues(1) && continues(2) && continues(3) && !overlong && !beyond ? 4 : 0;
  }
  return 0;
}

// Formats the line, escapes it into `line` (of keptMessage's size) and
// writes it in one go, so it stays whole beside the sound libraries' own.
void writeLine(char *line, const char *format, std::va_list args) {
  std::vsnprintf(formatted, sizeof formatted, format, args);
  const int prefix = std::snprintf(line, sizeof keptMessage, "rivalsnake: ");
  escapeControls(formatted, line + prefix, sizeof keptMessage - prefix);
  std::fprintf(stderr, "%s\n", line);
}

} // namespace

void escapeControls(const char *text, char *out, size_t size) {
  static const char hex[] = "0123456789abcdef";
  const auto *s = reinterpret_cast<const unsigned char *>(text);
  size_t at = 0;
  while (*s != '\0') {
    const int sequence = *s >= 0x80 ? printableSequence(s) : (*s >= 0x20 && *s != 0x7F ? 1 : 0);
    char escape[4] = {'\\', 0, 0, 0};
    int length = 2;
    if (sequence == 0) {
      switch (*s) {
      case '\n':
        escape[1] = 'n';
        break;
      case '\r':
        escape[1] = 'r';
        break;
      case '\t':
        escape[1] = 't';
        break;
      default:
        escape[1] = 'x';
        escape[2] = hex[*s >> 4];
        escape[3] = hex[*s & 0x0F];
        length = 4;
      }
    }
    const char *piece = sequence == 0 ? escape : reinterpret_cast<const char *>(s);
    const size_t pieceLength = sequence == 0 ? static_cast<size_t>(length) : sequence;
    if (at + pieceLength >= size) {
      break;
    }
    for (size_t k = 0; k < pieceLength; ++k) {
      out[at++] = piece[k];
    }
    s += sequence == 0 ? 1 : sequence;
  }
  out[at] = '\0';
}

void reportFatal(const char *format, ...) {
  std::va_list args;
  va_start(args, format);
  writeLine(keptMessage, format, args);
  va_end(args);
}

void tellLine(const char *format, ...) {
  std::va_list args;
  va_start(args, format);
  writeLine(toldLine, format, args);
  va_end(args);
}

#ifdef _WIN32

void showFatalMessage() {
  if (keptMessage[0] == '\0') {
    return;
  }
  // The message holds folder names, which the library gives as UTF-8.
  static wchar_t text[sizeof keptMessage];
  if (MultiByteToWideChar(CP_UTF8, 0, keptMessage, -1, text, sizeof keptMessage) == 0) {
    return;
  }
  MessageBoxW(nullptr, text, L"Rival Snake", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

#else

void showFatalMessage() {}

#endif
