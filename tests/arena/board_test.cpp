/*
 * Checks drawBoard by the library calls it makes, not by pixels. For each game state the calls are
 * recorded and compared, one by one and in order, with a list that expectedBoard builds from the
 * same stats and level, using coordinates written out here instead of the game's own layout. The
 * test also checks the barrier list that drawBoard leaves behind: rebuilt for levels 2 to 10,
 * untouched for the other levels.
 */
#include "arena/barriers.h"
#include "arena/board.h"
#include "scripted_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stand-ins for the three fonts: the board only hands them on to al_draw_textf.
char fontStandIns[3];
// Each pointer has its own address, so a text drawn with the wrong font fails the handle
// comparison. Behind it lies a single char, so it may be compared but not used as a font.
ALLEGRO_FONT *const hudFont = reinterpret_cast<ALLEGRO_FONT *>(&fontStandIns[0]);
ALLEGRO_FONT *const numberFont = reinterpret_cast<ALLEGRO_FONT *>(&fontStandIns[1]);
ALLEGRO_FONT *const symbolFont = reinterpret_cast<ALLEGRO_FONT *>(&fontStandIns[2]);

struct Rgb {
  int r, g, b;
};
constexpr Rgb grey{171, 171, 171};
constexpr Rgb lightGrey{190, 190, 190};
constexpr Rgb white{255, 255, 255};
constexpr Rgb black{0, 0, 0};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 255, 0};

// The numbers in args follow the order of the library call's parameters, with thickness or radius
// after the coordinates. A font and a text are set for al_draw_textf only.
struct ExpectedCall {
  std::string name;
  std::vector<float> args;
  Rgb color;
  const void *font;
  std::string text;
};

class BoardCalls {
public:
  std::vector<ExpectedCall> calls;

  void filledRect(float x1, float y1, float x2, float y2, Rgb c) {
    calls.push_back({"al_draw_filled_rectangle", {x1, y1, x2, y2}, c, nullptr, ""});
  }
  void rect(float x1, float y1, float x2, float y2, Rgb c, float w) {
    calls.push_back({"al_draw_rectangle", {x1, y1, x2, y2, w}, c, nullptr, ""});
  }
  void line(float x1, float y1, float x2, float y2, Rgb c, float w) {
    calls.push_back({"al_draw_line", {x1, y1, x2, y2, w}, c, nullptr, ""});
  }
  // The third number is the flags argument, 0 for left-aligned text.
  void text(float x, float y, Rgb c, ALLEGRO_FONT *font, const std::string &s) {
    calls.push_back({"al_draw_textf", {x, y, 0}, c, font, s});
  }
  // The black outline must come after the fill, or the fill would cover the inner half of the
  // stroke.
  void ball(float x, float y, Rgb fill) {
    calls.push_back({"al_draw_filled_circle", {x, y, 10}, fill, nullptr, ""});
    calls.push_back({"al_draw_circle", {x, y, 10, 2}, black, nullptr, ""});
  }
};

// The wall's squares in drawing order: column by column from the left, each
// column from the top; the inner columns only have their top and bottom square.
std::vector<std::pair<int, int>> wallCorners() {
  std::vector<std::pair<int, int>> out;
  // Fourteen columns: the two sides have 10 squares each (y 30 to 480), the twelve inner ones 2
  // each, 44 squares in all.
  for (int x = 0; x <= 650; x += 50) {
    const bool side = x == 0 || x == 650;
    if (side) {
      for (int y = 30; y <= 480; y += 50) {
        out.push_back({x, y});
      }
    } else {
      out.push_back({x, 30});
      out.push_back({x, 480});
    }
  }
  return out;
}

// The layout of the levels, written out as the level designer laid it down.
constexpr int layoutX[18] = {320, 360, 320, 360, 200, 480, 200, 480, 160,
                             520, 160, 520, 340, 340, 120, 560, 220, 460};
constexpr int layoutY[18] = {250, 250, 290, 290, 190, 190, 350, 350, 190,
                             190, 350, 350, 150, 390, 270, 270, 270, 270};
// The range is tested before the table is read, so level 11 gives 0 instead of reading past the
// last entry, index 10.
int barriersAtLevel(int level) {
  constexpr int counts[] = {0, 0, 4, 8, 12, 14, 14, 16, 16, 18, 18};
  return level >= 2 && level <= 10 ? counts[level] : 0;
}

std::vector<ExpectedCall> expectedBoard(const PlayerStats &stats, int level) {
  BoardCalls b;
  b.filledRect(0, 30, 700, 530, grey);
  b.filledRect(50, 80, 650, 480, white);
  for (const auto &[x, y] : wallCorners()) {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    b.rect(fx, fy, fx + 50, fy + 50, black, 2);
    b.line(fx, fy, fx + 50, fy + 50, black, 2);
    b.line(fx, fy + 50, fx + 50, fy, black, 2);
  }
  b.filledRect(0, 0, 700, 30, white);
  b.rect(2, 2, 698, 28, black, 2);
  b.line(3, 26, 697, 26, grey, 2);
  b.line(696, 3, 696, 25, grey, 2);

  b.text(540, 3, black, hudFont, "SCORE:");
  // Each number is drawn twice, first a grey shadow one pixel right and down, then the coloured
  // digits. The other way round, the shadow would lie over the digits.
  b.text(611, 1, grey, numberFont, std::to_string(stats.score));
  b.text(610, 0, blue, numberFont, std::to_string(stats.score));
  b.text(5, 3, black, hudFont, "LIVE:");
  // With 0 or 6 lives there is no call at all, not a call with an empty text, so the calls after
  // it move up by one place.
  if (stats.lives >= 1 && stats.lives <= 5) {
    b.text(50, 4, red, symbolFont, std::string(static_cast<size_t>(stats.lives), 'v'));
  }
  b.text(130, 3, black, hudFont, "LEVEL:");
  b.text(186, 1, grey, numberFont, std::to_string(stats.level));
  b.text(185, 0, red, numberFont, std::to_string(stats.level));
  b.text(215, 3, black, hudFont, "MURDERED:");
  b.text(321, 1, grey, numberFont, std::to_string(stats.murdered));
  b.text(320, 0, red, numberFont, std::to_string(stats.murdered));
  b.text(350, 3, black, hudFont, "ENERGY:");

  b.rect(430, 7, 530, 21, black, 2);
  // The strokes are 4 wide and 4 apart, so they join into one strip. At length 22 the last is
  // centred on 517 and ends at 519, inside the frame's right edge at 530.
  for (int k = 0; k < stats.length; ++k) {
    const float x = static_cast<float>(433 + 4 * k);
    b.line(x, 8, x, 20, green, 4);
  }

  // A level takes the first entries of the layout, level 2 the first 4 and level 3 the first 8, so
  // the order of the two tables matters. The level argument decides here, while the bar above
  // shows stats.level.
  for (int k = 0; k < barriersAtLevel(level); ++k) {
    const float x = static_cast<float>(layoutX[k]);
    const float y = static_cast<float>(layoutY[k]);
    b.ball(x, y, lightGrey);
    b.ball(x + 20, y, grey);
    b.ball(x, y + 20, grey);
    b.ball(x + 20, y + 20, grey);
  }
  return b.calls;
}

// The part both lists share is compared first, so the first wrong call is reported before a mere
// difference in count. A wrong name ends the comparison, since the calls after it would probably
// be out of step too.
void expectSameCalls(const std::vector<LibraryCall> &got, const std::vector<ExpectedCall> &want) {
  const size_t n = std::min(got.size(), want.size());
  for (size_t i = 0; i < n; ++i) {
    const LibraryCall &g = got[i];
    const ExpectedCall &w = want[i];
    SCOPED_TRACE("call " + std::to_string(i) + " (" + w.name + " " + w.text + ")");
    ASSERT_EQ(g.name, w.name);
    EXPECT_EQ(g.args, w.args);
    unsigned char r = 0, gr = 0, bl = 0;
    al_unmap_rgb(g.color, &r, &gr, &bl);
    EXPECT_EQ(r, w.color.r);
    EXPECT_EQ(gr, w.color.g);
    EXPECT_EQ(bl, w.color.b);
    // al_unmap_rgb gives no alpha, so opacity is checked on the recorded colour itself.
    EXPECT_FLOAT_EQ(g.color.a, 1.0f);
    if (w.name == "al_draw_textf") {
      EXPECT_EQ(g.handle, w.font);
      EXPECT_EQ(g.text, w.text);
    }
  }
  ASSERT_EQ(got.size(), want.size());
}

struct BoardCase {
  const char *what;
  int level; // handed to the board as its level argument
  int recordLevel;
  int lives;
  int score;
  int murdered;
  int length;
  int levelBefore; // the level whose barriers the list already holds (0: none yet)
};

TEST(Board, DrawsEveryLayerInOrderForAFewGameStates) {
  const BoardCase cases[] = {
      {"first board of a game", 1, 1, 5, 0, 0, 3, 0},
      {"one life left, score below zero, no energy", 2, 2, 1, -150, 7, 0, 0},
      {"no life symbols above five, full energy", 10, 10, 6, 12345, 3, 22, 9},
      {"beyond the last barrier level", 11, 11, 0, 40, 12, 3, 10},
      {"the bar shows the record's level, the barriers follow the argument", 3, 6, 4, 0, 0, 5, 0},
  };
  BarrierLayout layout;
  fillBarrierLayout(layout);
  const BoardFonts fonts{hudFont, numberFont, symbolFont};

  for (const BoardCase &c : cases) {
    SCOPED_TRACE(c.what);
    // The record takes length before level and murdered, unlike the columns of BoardCase.
    const PlayerStats stats{c.lives, c.score, c.length, c.recordLevel, c.murdered, 0};
    Barrier barriers[barrierCapacity];
    // No layout entry has -7, so a slot written by mistake shows up in the comparison below.
    for (Barrier &b : barriers) {
      b = Barrier{-7, -7, -7};
    }
    barriers[0].count = 0;
    buildBarriers(layout, c.levelBefore, barriers);
    // The copy is taken after the earlier level's barriers are in place. For level 11 after level
    // 10, the list must still hold level 10's barriers although none of them is drawn.
    Barrier before[barrierCapacity];
    std::copy(std::begin(barriers), std::end(barriers), before);

    startRecordingCalls(false);
    drawBoard(layout, fonts, &stats, c.level, barriers);
    const std::vector<LibraryCall> got = stopRecordingCalls();
    expectSameCalls(got, expectedBoard(stats, c.level));

    if (c.level >= 2 && c.level <= 10) {
      EXPECT_EQ(barriers[0].count, barriersAtLevel(c.level));
    } else {
      // The list keeps what it held, count included.
      for (int k = 0; k < barrierCapacity; ++k) {
        EXPECT_EQ(barriers[k].x, before[k].x) << k;
        EXPECT_EQ(barriers[k].y, before[k].y) << k;
        EXPECT_EQ(barriers[k].count, before[k].count) << k;
      }
    }
  }
}

} // namespace
