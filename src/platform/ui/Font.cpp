// FreeType glyph rasterising into a shelf-packed atlas; fontconfig look-up of the system sans face.
#include "platform/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/log/Log.h"

namespace platform::ui {

namespace {
// The atlas is this wide and starts this high, doubling its height as glyphs fill it up to a square:
// a few labels need a fraction of the full size, and the atlas lives twice, here and on the GPU.
constexpr int kAtlasSize = 1024;
constexpr int kFirstAtlasHeight = 128;
constexpr int kPadding = 1;
constexpr int kMaxPixelSize = 512;

// Texels [from, to) of `rgba` white and clear, so only alpha carries coverage (straight alpha,
// linear filtering stays white); written a texel at a time.
void FillClear(std::vector<std::uint8_t>& rgba, std::size_t from, std::size_t to) {
  constexpr std::uint8_t kClear[4] = {255, 255, 255, 0};
  for (std::size_t i = from; i < to; ++i) std::memcpy(rgba.data() + i * 4, kClear, 4);
}
}  // namespace

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Impl() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, Log& log) {
  std::unique_ptr<Font> font(new Font());
  font->impl_ = std::make_unique<Impl>();
  if (FT_Init_FreeType(&font->impl_->library) != 0) {
    log.Warn("ui", "FreeType could not start; text is drawn without glyphs");
    return nullptr;
  }
  if (FT_New_Face(font->impl_->library, file.c_str(), 0, &font->impl_->face) != 0) {
    log.Warn("ui", "Cannot open font file '{}'", file.string());
    return nullptr;
  }
  FT_Select_Charmap(font->impl_->face, FT_ENCODING_UNICODE);
  font->atlas_ = std::make_shared<render::Image>();
  font->atlas_->width = kAtlasSize;
  font->atlas_->height = kFirstAtlasHeight;
  font->ClearAtlas();
  return font;
}

std::optional<std::filesystem::path> Font::FindSystemFont(bool bold) {
  std::optional<std::filesystem::path> found;
  if (FcInit()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
    if (pattern != nullptr) {
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        int weight = 0;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        // fontconfig always answers with something; a "bold" answer that is not bold means none.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && (!bold || weight >= FC_WEIGHT_BOLD))
          found = std::filesystem::path(reinterpret_cast<const char*>(file));
        FcPatternDestroy(match);
      }
      FcPatternDestroy(pattern);
    }
  }
  if (!found) {
    std::filesystem::path fallback = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                          : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code ec;
    if (std::filesystem::exists(fallback, ec)) found = fallback;
  }
  return found;
}

void Font::ClearAtlas() {
  const std::size_t texels = static_cast<std::size_t>(atlas_->width) * atlas_->height;
  atlas_->rgba.resize(texels * 4);
  FillClear(atlas_->rgba, 0, texels);
  ++atlas_->revision;
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
}

void Font::GrowAtlas() {
  const int oldHeight = atlas_->height;
  atlas_->height = std::min(oldHeight * 2, kAtlasSize);
  // New rows below the old ones, white and clear; the glyphs keep their pixels and their v shrinks.
  const std::size_t oldTexels = atlas_->rgba.size() / 4;
  const std::size_t texels = static_cast<std::size_t>(atlas_->width) * atlas_->height;
  atlas_->rgba.resize(texels * 4);
  FillClear(atlas_->rgba, oldTexels, texels);
  const float scale = static_cast<float>(oldHeight) / static_cast<float>(atlas_->height);
  for (auto& [key, glyph] : glyphs_) {
    glyph.uv0.y *= scale;
    glyph.uv1.y *= scale;
  }
  ++atlas_->revision;
  ++generation_;
}

void Font::SetSize(int pixelSize) {
  if (pixelSize == currentSize_) return;
  FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize));
  currentSize_ = pixelSize;
}

FontMetrics Font::Metrics(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  SetSize(pixelSize);
  const FT_Size_Metrics& m = impl_->face->size->metrics;
  FontMetrics out;
  out.ascender = static_cast<float>(m.ascender) / 64.0f;
  out.descender = static_cast<float>(-m.descender) / 64.0f;
  out.lineHeight = static_cast<float>(m.height) / 64.0f;
  return out;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
  if (!FT_HAS_KERNING(impl_->face)) return 0.0f;
  SetSize(std::clamp(pixelSize, 1, kMaxPixelSize));
  FT_Vector delta{};
  FT_Get_Kerning(impl_->face, FT_Get_Char_Index(impl_->face, left), FT_Get_Char_Index(impl_->face, right),
                 FT_KERNING_DEFAULT, &delta);
  return static_cast<float>(delta.x) / 64.0f;
}

const GlyphInfo& Font::Glyph(char32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codepoint;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  SetSize(pixelSize);
  GlyphInfo info;
  FT_Face face = impl_->face;
  if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) == 0) {
    const FT_Bitmap& bm = face->glyph->bitmap;
    info.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (w > 0 && h > 0 && w + kPadding < atlas_->width && h + kPadding < kAtlasSize) {
      if (shelfX_ + w + kPadding > atlas_->width) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
      }
      while (shelfY_ + h + kPadding > atlas_->height && atlas_->height < kAtlasSize) GrowAtlas();
      if (shelfY_ + h + kPadding > atlas_->height) {
        // Full: start over. Quads built earlier this frame point at cleared pixels for one frame.
        ClearAtlas();
        return Glyph(codepoint, pixelSize);
      }
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const std::size_t dst = (static_cast<std::size_t>(shelfY_ + y) * atlas_->width + shelfX_ + x) * 4;
          atlas_->rgba[dst + 3] = bm.buffer[y * bm.pitch + x];
        }
      ++atlas_->revision;
      info.size = {w, h};
      info.bearing = {static_cast<float>(face->glyph->bitmap_left), static_cast<float>(-face->glyph->bitmap_top)};
      const glm::vec2 atlasSize(atlas_->width, atlas_->height);
      info.uv0 = glm::vec2(shelfX_, shelfY_) / atlasSize;
      info.uv1 = glm::vec2(shelfX_ + w, shelfY_ + h) / atlasSize;
      shelfX_ += w + kPadding;
      shelfHeight_ = std::max(shelfHeight_, h);
    }
  }
  return glyphs_.emplace(key, info).first->second;
}

}  // namespace platform::ui
