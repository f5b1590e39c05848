// Names from outside (a folder's, a display's, an argument) reach the
// messages escaped: the line stays one line and nothing in it drives a
// terminal, while letters of any script pass as they are.
#include "platform/fatal_message.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string escaped(const std::string &text, size_t room = 256) {
  std::string out(room, '#');
  escapeControls(text.c_str(), out.data(), room);
  return out.c_str();
}

TEST(FatalMessage, ControlCharactersAreShownEscaped) {
  struct Case {
    const char *what;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain", "/home/ann/games", "/home/ann/games"},
      {"a newline", "odd\nfolder", "odd\\nfolder"},
      {"a carriage return and a tab", "a\rb\tc", "a\\rb\\tc"},
      {"an escape sequence", "x\x1b[31mred", "x\\x1b[31mred"},
      {"a bell and delete", "\a\x7f", "\\x07\\x7f"},
      {"the C1 control sequence introducer",
       "a\xc2\x9b"
       "2J",
       "a\\xc2\\x9b2J"},
      {"a lone byte that is not UTF-8",
       "a\x9b"
       "2J",
       "a\\x9b2J"},
      {"a cut-off sequence", "a\xe6\x97", "a\\xe6\\x97"},
      {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"letters of other scripts", "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x90\x8d",
       "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x90\x8d"},
      {"a no-break space",
       "a\xc2\xa0"
       "b",
       "a\xc2\xa0"
       "b"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(escaped(c.text), c.shown) << c.what;
  }
}

// Too little room cuts the text short, never an escape or a letter in two.
TEST(FatalMessage, TooLittleRoomCutsShortWhole) {
  EXPECT_EQ(escaped("abc\ndef", 5), "abc");
  EXPECT_EQ(escaped("ab\xc3\xa9", 4), "ab");
  EXPECT_EQ(escaped("abcdef", 1), "");
}

} // namespace
