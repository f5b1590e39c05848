// The head-up bar puts every label and number at a fixed left edge, and the
// numbers grow to the right, so the fonts decide whether items run into each
// other. Measured with the game's own fonts at the game's sizes.
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Fonts {
  ALLEGRO_FONT *hud = nullptr;    // labels
  ALLEGRO_FONT *number = nullptr; // numbers
  ALLEGRO_FONT *symbol = nullptr; // lives
};

// Where a text drawn at x ends: the farther of its advance and its ink.
float textEnd(ALLEGRO_FONT *font, float x, const std::string &text) {
  int bx, by, bw, bh;
  al_get_text_dimensions(font, text.c_str(), &bx, &by, &bw, &bh);
  const int advance = al_get_text_width(font, text.c_str());
  return x + static_cast<float>(std::max(advance, bx + bw));
}

// The widest strings of n characters from a set: every character repeated,
// which for these faces covers every mix.
std::vector<std::string> runsOf(const std::string &chars, int n, const std::string &prefix = "") {
  std::vector<std::string> out;
  for (char c : chars) {
    out.push_back(prefix + std::string(n, c));
  }
  return out;
}

class HeadUpLayout : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_font_addon());
    ASSERT_TRUE(al_init_ttf_addon());
    fonts.hud = al_load_font("5cent.ttf", 18, 0);
    fonts.number = al_load_font("font.ttf", 22, 0);
    fonts.symbol = al_load_font("val.ttf", 22, 0);
    ASSERT_TRUE(fonts.hud != nullptr && fonts.number != nullptr && fonts.symbol != nullptr)
        << "run in the asset folder";
  }
  void TearDown() override {
    for (ALLEGRO_FONT *f : {fonts.hud, fonts.number, fonts.symbol}) {
      if (f != nullptr) {
        al_destroy_font(f);
      }
    }
  }
  Fonts fonts;
};

// A number with its one-pixel shadow ends at least 3 pixels before the next
// label, and the score, at seven digits and negative, inside the window.
TEST_F(HeadUpLayout, NumbersWithTheirShadowsEndBeforeTheNextItem) {
  struct Case {
    const char *what;
    float x; // the number's own left edge
    std::vector<std::string> texts;
    float limit; // its shadow must end by here
  };
  const std::string digits = "0123456789";
  std::vector<std::string> score = runsOf(digits, 7);
  for (const std::string &s : runsOf(digits, 7, "-")) {
    score.push_back(s);
  }
  const Case cases[] = {
      {"a two-digit level before \"MURDERED:\" at 215", 185, runsOf(digits, 2), 215 - 3},
      {"a three-digit kill count before \"ENERGY:\" at 350", 320, runsOf(digits, 3), 350 - 3},
      {"a seven-digit score, or a negative one, inside the window", 610, score, 700},
  };
  for (const Case &c : cases) {
    for (const std::string &text : c.texts) {
      const float shadowEnd = textEnd(fonts.number, c.x + 1, text);
      EXPECT_LE(shadowEnd, c.limit) << c.what << ": \"" << text << "\" ends at " << shadowEnd;
    }
  }
}

// The labels and the lives row end before the item that follows them.
TEST_F(HeadUpLayout, LabelsAndLivesEndBeforeTheNextItem) {
  struct Case {
    ALLEGRO_FONT *font;
    float x;
    const char *text;
    float next; // where the next item starts
  };
  const Case cases[] = {
      {fonts.hud, 5, "LIVE:", 50},      {fonts.symbol, 50, "vvvvv", 130},
      {fonts.hud, 130, "LEVEL:", 185},  {fonts.hud, 215, "MURDERED:", 320},
      {fonts.hud, 350, "ENERGY:", 430}, {fonts.hud, 540, "SCORE:", 610},
  };
  for (const Case &c : cases) {
    const float end = textEnd(c.font, c.x, c.text);
    EXPECT_LE(end, c.next) << "\"" << c.text << "\" ends at " << end;
  }
}

} // namespace
