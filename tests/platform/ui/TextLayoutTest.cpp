/*
 * Lays short strings out with a system font and checks the quads that come back: their kind, their
 * place and the line they fall on. One helper lays text out in a fixed rectangle and another
 * filters the result by kind. The atlas test works on the font itself, asking for glyphs until the
 * texture grows, and the last test passes a null font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace {

using namespace platform::ui;

class TextLayoutTest : public ::testing::Test {
 protected:
  // The skip and the assertion both leave SetUp early, and gtest then does not run the test body,
  // so the tests use font without a null check.
  void SetUp() override {
    log.SetConsoleLevel(spdlog::level::warn);
    auto file = Font::FindSystemFont(false);
    if (!file) GTEST_SKIP() << "no system font";
    font = Font::Load(*file, log);
    ASSERT_NE(font, nullptr);
  }
  // The rectangle starts at (100, 50), so the default width puts its edges at x = 100 and x =
  // 1100. The expected positions below rest on these numbers.
  TextLayoutResult Lay(std::string_view text, TextAlign align = TextAlign::Left, bool wrap = false,
                       float width = 1000) {
    return TextLayout::Layout(
        {.text = text, .pixelSize = 40, .rect = {{100, 50}, {width, 200}}, .align = align, .wrap = wrap}, font.get());
  }
  static std::vector<TextQuad> OfKind(const TextLayoutResult& r, TextQuad::Kind kind) {
    std::vector<TextQuad> out;
    std::copy_if(r.quads.begin(), r.quads.end(), std::back_inserter(out),
                 [&](const TextQuad& q) { return q.kind == kind; });
    return out;
  }
  platform::Log log;
  std::unique_ptr<Font> font;
};

TEST_F(TextLayoutTest, SpriteTagIsOneLineHighImageAndNoLetters) {
  const TextLayoutResult r = Lay("<sprite=0>5.000");
  const auto sprites = OfKind(r, TextQuad::Kind::Sprite);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].spriteIndex, 0);
  const FontMetrics m = font->Metrics(40);
  EXPECT_NEAR(sprites[0].rect.size.y, m.ascender + m.descender, 0.01f);
  EXPECT_NEAR(sprites[0].rect.size.x, sprites[0].rect.size.y, 0.01f) << "square without an aspect";
  EXPECT_FLOAT_EQ(sprites[0].rect.min.x, 100.0f);

  std::u32string letters;
  for (const auto& q : OfKind(r, TextQuad::Kind::Glyph)) letters += q.codepoint;
  EXPECT_EQ(letters, U"5.000");
  // The text continues to the right of the sprite.
  EXPECT_GE(OfKind(r, TextQuad::Kind::Glyph).front().rect.min.x, sprites[0].rect.max().x - 1.0f);
}

TEST_F(TextLayoutTest, MalformedTagsAreText) {
  for (std::string_view text : {"<sprite=>", "<sprite=x>", "<sprite=1", "<sprite"}) {
    const TextLayoutResult r = Lay(text);
    EXPECT_TRUE(OfKind(r, TextQuad::Kind::Sprite).empty()) << text;
    // A tag that fails to parse gives one quad per character. The strings are ASCII without
    // spaces, so bytes and quads match: "<sprite=1" has 9 of each.
    EXPECT_EQ(r.quads.size(), text.size()) << text;
  }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheRect) {
  const TextLayoutResult left = Lay("PARK", TextAlign::Left);
  const float width = left.size.x;
  // The slack is 1000 - width. A text 120 wide would start at 100 + 880 / 2 = 540 when centred and
  // at 1100 - 120 = 980 when right-aligned.
  struct Case {
    TextAlign align;
    float firstX;
  } cases[] = {{TextAlign::Left, 100}, {TextAlign::Center, 100 + (1000 - width) / 2}, {TextAlign::Right, 1100 - width}};
  for (const Case& c : cases) {
    const TextLayoutResult r = Lay("PARK", c.align);
    // The pen starts where the alignment says; the first glyph adds its own bearing.
    const float shift = r.quads.front().rect.min.x - left.quads.front().rect.min.x;
    EXPECT_NEAR(100 + shift, c.firstX, 1.0f) << static_cast<int>(c.align);
  }
}

TEST_F(TextLayoutTest, WrapsAtSpacesKeepingSpritesWhole) {
  const TextLayoutResult one = Lay("BUY FOR <sprite=0> 5.000", TextAlign::Left, false, 200);
  EXPECT_EQ(one.lineCount, 1) << "no wrapping when off";
  const TextLayoutResult r = Lay("BUY FOR <sprite=0> 5.000", TextAlign::Left, true, 200);
  EXPECT_GE(r.lineCount, 2);
  const auto sprites = OfKind(r, TextQuad::Kind::Sprite);
  ASSERT_EQ(sprites.size(), 1u);
  for (const TextQuad& q : r.quads) EXPECT_LE(q.rect.max().x, 100 + 200 + 1.0f) << "quad of line " << q.line;
  // Spaces leave no quad: 6 letters in BUY FOR and 5 characters in 5.000 make 11, so wrapping has
  // dropped none.
  EXPECT_EQ(OfKind(r, TextQuad::Kind::Glyph).size(), 11u);
}

// The atlas starts low and grows as glyphs come in: a glyph placed before keeps its pixels, and its
// v coordinates follow the new height so they still frame them.
TEST_F(TextLayoutTest, AtlasGrowsKeepingTheGlyphsInIt) {
  const platform::render::Image& atlas = *font->atlas();
  const int firstHeight = atlas.height;
  ASSERT_LT(firstHeight, atlas.width) << "starts lower than it is wide";
  // Turns the glyph's uv back into texels with the atlas size at the time of the call, then copies
  // the alpha byte of each pixel. The GlyphInfo must therefore be fetched after any growth, since
  // an older v would be scaled by the wrong height.
  auto pixelsOf = [&](const GlyphInfo& g) {
    std::vector<std::uint8_t> alpha;
    const int x0 = static_cast<int>(std::lround(g.uv0.x * atlas.width));
    const int y0 = static_cast<int>(std::lround(g.uv0.y * atlas.height));
    for (int y = y0; y < y0 + static_cast<int>(g.size.y); ++y)
      for (int x = x0; x < x0 + static_cast<int>(g.size.x); ++x)
        alpha.push_back(atlas.rgba[(static_cast<std::size_t>(y) * atlas.width + x) * 4 + 3]);
    return alpha;
  };
  const std::vector<std::uint8_t> before = pixelsOf(font->Glyph(U'R', 40));
  ASSERT_FALSE(before.empty());
  const std::uint64_t generation = font->atlasGeneration();
  // Stops at the first letter that makes the atlas grow; the assertion after it fails if the whole
  // alphabet fitted.
  for (char32_t c = U'A'; c <= U'Z' && atlas.height == firstHeight; ++c) font->Glyph(c, 120);
  ASSERT_GT(atlas.height, firstHeight);
  EXPECT_EQ(atlas.rgba.size(), static_cast<std::size_t>(atlas.width) * atlas.height * 4);
  EXPECT_GT(font->atlasGeneration(), generation) << "quads built before are stale";
  EXPECT_EQ(pixelsOf(font->Glyph(U'R', 40)), before);
}

TEST(TextLayoutNoFont, StillPlacesSpritesWithoutGlyphs) {
  const TextLayoutResult r =
      TextLayout::Layout({.text = "ab<sprite=0>", .pixelSize = 40, .rect = {{0, 0}, {500, 100}}}, nullptr);
  // Without a font the two letters give no quad but still advance the pen, so the sprite starts
  // right of x = 0.
  ASSERT_EQ(r.quads.size(), 1u);
  EXPECT_EQ(r.quads[0].kind, TextQuad::Kind::Sprite);
  EXPECT_GT(r.quads[0].rect.min.x, 0.0f);
}

}  // namespace
