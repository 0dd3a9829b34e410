// WorldText: text rasterised from the UI font's glyph atlas into a picture on a 3D surface.
#include "platform/ui/WorldText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {

namespace {

// Draws a line of text into an RGBA picture and puts it on a mesh as its texture. A change marks
// the text dirty; Refresh then runs Rasterise, which fills the background, finds a glyph size that
// fits and blends in coverage from the font's atlas, and Show, which hands the picture to the
// renderer's material. Glyph uvs hold only for one state of the atlas, so glyphs are fetched again
// after calls that may have changed it.
struct PlacedGlyph {
  char32_t cp = 0;
  GlyphInfo info;
};

// The glyphs of `text` at `px`, all taken after the last atlas change so their uvs agree.
std::vector<PlacedGlyph> GlyphsOf(Font& font, const std::vector<char32_t>& text, int px) {
  std::vector<PlacedGlyph> out;
  // Fetching a glyph can change the atlas and leave the uvs taken earlier stale. A changed
  // generation therefore causes a second pass, and there are at most two.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::uint64_t generation = font.atlasGeneration();
    out.clear();
    for (char32_t cp : text) out.push_back({cp, font.Glyph(cp, px)});
    if (font.atlasGeneration() == generation) break;
  }
  return out;
}

// Adds advances and kerning just as the drawing loop moves its pen, so the measured width matches
// the drawn line and centring holds.
float WidthOf(Font& font, const std::vector<PlacedGlyph>& glyphs, int px) {
  float width = 0.0f;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (i > 0) width += font.Kerning(glyphs[i - 1].cp, glyphs[i].cp, px);
    width += glyphs[i].info.advance;
  }
  return width;
}

}  // namespace

void WorldText::SetText(std::string text) {
  // The same text is skipped only once a picture exists.
  if (text == text_ && image_) return;
  text_ = std::move(text);
  dirty_ = true;
}

void WorldText::Refresh() {
  if (!dirty_) return;
  // Cleared first, so when no font is found the work is not repeated every frame, only after new
  // text or MarkChanged.
  dirty_ = false;
  Rasterise();
  Show();
}

void WorldText::Rasterise() {
  // At least one pixel each way, since the fill below writes pixel (0, 0) before copying it.
  const int w = std::max(1, pixelSize.x), h = std::max(1, pixelSize.y);
  if (!image_) image_ = std::make_shared<render::Image>();
  render::Image& image = *image_;
  image.width = w;
  image.height = h;
  image.mipmaps = true;  // seen small and at a slant from the chase camera
  image.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  const glm::vec4 bg = glm::clamp(background, 0.0f, 1.0f), ink = glm::clamp(color, 0.0f, 1.0f);
  auto put = [&](int x, int y, float coverage) {
    // Coverage times the ink's alpha sets the blend, and alpha moves towards opaque: black ink at
    // coverage 0.5 over white gives 128 in each colour channel.
    const glm::vec4 c = glm::mix(bg, glm::vec4(glm::vec3(ink), 1.0f), coverage * ink.a);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    for (int k = 0; k < 4; ++k)
      image.rgba[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
  };
  // Zero coverage gives the plain background; this first pixel is then copied over all the others.
  put(0, 0, 0.0f);
  for (std::size_t i = 4; i < image.rgba.size(); i += 4)
    std::copy_n(image.rgba.begin(), 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(i));
  // Raised before the early returns, so a picture left bare also counts as changed.
  ++image.revision;

  const std::vector<char32_t> text = Utf8::Decode(text_);
  if (text.empty()) return;
  UiSystem* ui = UiSystem::Of(engine());
  Font* font = ui == nullptr ? nullptr : (bold ? ui->BoldFont() : ui->RegularFont());
  if (font == nullptr) {
    if (!warned_) log().Warn("ui", "no font for the 3D text on \"{}\"; it shows bare", object().name());
    warned_ = true;
    return;
  }

  // The size whose capitals take `capHeight` of the height, made smaller while the line is too wide.
  constexpr int kProbe = 100;
  // Measures the capital height per pixel of font size. The floor of 0.3 keeps the division below
  // sound if the glyph has no height. With a ratio of 0.7, h = 112 and capHeight = 0.66 give 73.92
  // / 0.7, so px = 106.
  const float capRatio = std::max(0.3f, font->Glyph(U'H', kProbe).size.y / static_cast<float>(kProbe));
  int px = std::max(4, static_cast<int>(std::lround(static_cast<float>(h) * capHeight / capRatio)));
  // Clamping the margin to 0.45 leaves at least a tenth of the width for text; the defaults leave
  // 512 * 0.9 = 460.8 pixels.
  const float room = static_cast<float>(w) * (1.0f - 2.0f * std::clamp(margin, 0.0f, 0.45f));
  std::vector<PlacedGlyph> glyphs = GlyphsOf(*font, text, px);
  // Scales the size by room over width and measures again, as advances need not shrink exactly in
  // step. At px = 106 and width 600, the next size is 81. It stops at 4 even if the line is still
  // too wide.
  for (float width = WidthOf(*font, glyphs, px); width > room && px > 4; width = WidthOf(*font, glyphs, px)) {
    px = std::max(4, static_cast<int>(std::floor(static_cast<float>(px) * room / width)));
    glyphs = GlyphsOf(*font, text, px);
  }

  const render::Image& atlas = *font->atlas();
  const glm::vec2 atlasSize(static_cast<float>(atlas.width), static_cast<float>(atlas.height));
  const float capPixels = font->Glyph(U'H', px).size.y;
  glyphs = GlyphsOf(*font, text, px);  // the probe above may have moved the atlas
  float pen = (static_cast<float>(w) - WidthOf(*font, glyphs, px)) * 0.5f;
  // Centres the capitals, not the whole line box: h = 112 with capitals of 74 puts the baseline at
  // 93, leaving 19 pixels above and below.
  const float baseline = std::round((static_cast<float>(h) + capPixels) * 0.5f);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const GlyphInfo& g = glyphs[i].info;
    if (i > 0) pen += font->Kerning(glyphs[i - 1].cp, glyphs[i].cp, px);
    const int x0 = static_cast<int>(std::lround(pen + g.bearing.x)),
              y0 = static_cast<int>(std::lround(baseline + g.bearing.y));
    // The uvs are fractions of the atlas, so multiplying by its size gives the glyph's top-left
    // pixel there.
    const int sx = static_cast<int>(std::lround(g.uv0.x * atlasSize.x)),
              sy = static_cast<int>(std::lround(g.uv0.y * atlasSize.y));
    for (int y = 0; y < static_cast<int>(g.size.y); ++y)
      for (int x = 0; x < static_cast<int>(g.size.x); ++x) {
        const int dx = x0 + x, dy = y0 + y;
        // Clips glyphs that reach past the picture and keeps reads inside the atlas.
        if (dx < 0 || dy < 0 || dx >= w || dy >= h || sx + x >= atlas.width || sy + y >= atlas.height) continue;
        const std::size_t src = (static_cast<std::size_t>(sy + y) * static_cast<std::size_t>(atlas.width) +
                                 static_cast<std::size_t>(sx + x)) *
                                4;
        // The atlas's alpha channel holds the coverage; pixels with none keep what is already
        // drawn.
        if (const std::uint8_t a = atlas.rgba[src + 3]; a > 0) put(dx, dy, static_cast<float>(a) / 255.0f);
      }
    pen += g.advance;
  }
}

void WorldText::Show() {
  render::MeshRenderer* target = renderer.get();
  if (target == nullptr) target = object().GetComponent<render::MeshRenderer>();
  if (target == nullptr) return;
  // OwnMaterial(0) below needs a first slot to work on.
  if (target->materials.empty()) target->materials.push_back(std::make_shared<render::Material>());
  render::Material& material = target->OwnMaterial(0);
  material.texture = image_;
  // White, so the material's earlier colour does not tint the picture.
  material.baseColor = glm::vec4(1.0f);
}

}  // namespace platform::ui
