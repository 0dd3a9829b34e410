/*
 * Checks the step that halves an RGBA picture into its next mip level, and the chain made by
 * repeating it. The first test compares single steps with small pictures worked out by hand,
 * checking sizes before it reads texels. The second feeds the bytes and size of one result into
 * the next call until a single texel is left.
 */
#include "platform/render/MipChain.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::render::HalveLevel;

// Values are listed row by row. Red, green and blue all take the value and alpha is 255.
std::vector<std::uint8_t> Grey(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values)
    for (int c = 0; c < 4; ++c) out.push_back(static_cast<std::uint8_t>(c == 3 ? 255 : v));
  return out;
}

TEST(MipChainTest, EachLevelAveragesTheTexelsUnderIt) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<std::uint8_t> in;
    int ow, oh;
    std::vector<int> greys;  // the red channel of each texel of the level under it
  };
  // The first case averages to 765 / 4 = 191.25, giving 191. In the 4x2 case the left block is 10,
  // 20, 30 and 40, giving 25. In the 3x3 case only the top left 2x2 block counts, so the nines
  // leave no trace.
  const std::vector<Case> cases = {
      {"2x2 to one texel, rounded", 2, 2, Grey({0, 255, 255, 255}), 1, 1, {191}},
      {"4x2 to two", 4, 2, Grey({10, 20, 100, 200, 30, 40, 100, 200}), 2, 1, {25, 150}},
      {"a row halves along its length only", 4, 1, Grey({0, 100, 50, 50}), 2, 1, {50, 50}},
      {"a column likewise", 1, 2, Grey({40, 80}), 1, 1, {60}},
      {"an odd side drops its last texel", 3, 3, Grey({0, 0, 9, 0, 0, 9, 9, 9, 9}), 1, 1, {0}},
      {"a long thin picture keeps its shape",
       8,
       2,
       Grey({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}),
       4,
       1,
       {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto level = HalveLevel(c.in.data(), c.w, c.h);
    ASSERT_EQ(level.width, c.ow);
    ASSERT_EQ(level.height, c.oh);
    ASSERT_EQ(level.rgba.size(), static_cast<std::size_t>(c.ow * c.oh * 4));
    for (std::size_t i = 0; i < c.greys.size(); ++i) {
      EXPECT_EQ(level.rgba[i * 4], c.greys[i]) << "texel " << i;
      EXPECT_EQ(level.rgba[i * 4 + 3], 255) << "alpha of texel " << i;
    }
  }
}

TEST(MipChainTest, AChainEndsAtOneTexelWithTheMeanColour) {
  // 512x100, like the road picture: nine levels under it, the last one texel of the average.
  const int w = 512, h = 100;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = (x / 8 + y / 8) % 2 ? 200 : 40;  // a checkerboard of 8-texel squares: mean 120
      p[1] = 90;
      p[2] = 0;
      p[3] = 255;
    }
  auto level = HalveLevel(rgba.data(), w, h);
  int levels = 1;
  // Both sides have to be tested: the height reaches 1 after six halvings (50, 25, 12, 6, 3, 1)
  // while the width is still 8, and three more steps halve the width alone.
  while (level.width > 1 || level.height > 1) {
    level = HalveLevel(level.rgba.data(), level.width, level.height);
    ++levels;
  }
  EXPECT_EQ(levels, 9);
  EXPECT_NEAR(level.rgba[0], 120, 12);
  EXPECT_EQ(level.rgba[1], 90);
  EXPECT_EQ(level.rgba[3], 255);
}

}  // namespace
