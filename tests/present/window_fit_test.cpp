// Where the picture goes in windows of every size: the largest whole-number
// scale that fits, centred on whole pixels; below its own size, shrunk.
#include "present/window_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFit, TheLargestWholeScaleThatFitsCentredOnWholePixels) {
  struct Case {
    int w, h, scale, x, y;
  };
  const Case cases[] = {
      {700, 530, 1, 0, 0},       // as it opens
      {701, 531, 1, 0, 0},       // an odd pixel over goes right and down
      {1399, 1059, 1, 349, 264}, // one short of 2x either way
      {1400, 1059, 1, 350, 264},    {1400, 1060, 2, 0, 0},
      {2100, 1590, 3, 0, 0},        {3840, 2141, 4, 520, 10}, // maximised under a title bar
      {3840, 2160, 4, 520, 20},                               // full-screen
      {1920, 1080, 2, 260, 10},     {700, 5000, 1, 0, 2235},  // tall and narrow: width decides
      {1000000, 530, 1, 499650, 0},
  };
  for (const Case &c : cases) {
    WindowFit fit{};
    choosePictureFit(c.w, c.h, fit);
    EXPECT_EQ(fit.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(fit.offsetX, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(fit.offsetY, c.y) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(fit.shrink, 1.0f) << c.w << "x" << c.h;
  }
}

TEST(WindowFit, SmallerThanThePictureItIsShrunkWithItsAspectKept) {
  struct Case {
    int w, h;
    float shrink;
    int x, y;
  };
  const Case cases[] = {
      {699, 530, 699.0f / 700.0f, 0, 0}, {350, 265, 0.5f, 0, 0},
      {350, 530, 0.5f, 0, 132}, // (530 - 265) / 2 down
      {700, 265, 0.5f, 175, 0},          {70, 53, 0.1f, 0, 0},
  };
  for (const Case &c : cases) {
    WindowFit fit{};
    choosePictureFit(c.w, c.h, fit);
    EXPECT_EQ(fit.scale, 0) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(fit.shrink, c.shrink) << c.w << "x" << c.h;
    EXPECT_EQ(fit.offsetX, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(fit.offsetY, c.y) << c.w << "x" << c.h;
  }
}

} // namespace
