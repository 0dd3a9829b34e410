#pragma once
// ui::Font: one FreeType face and its glyph atlas. Glyphs are rasterised on first use per pixel size
// into one RGBA atlas (white, coverage in alpha), 1024 pixels wide, which starts low and doubles its
// height as it fills (the glyphs already in it keep their pixels; their v coordinates change). When
// the square atlas is full it is cleared and refilled, which costs a frame of re-rasterising but
// never fails. FindSystemFont asks fontconfig for the sans
// face (regular or bold).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "platform/render/Image.h"

namespace platform {
class Log;
}

namespace platform::ui {

struct GlyphInfo {
  float advance = 0.0f;
  glm::vec2 bearing{0.0f};  // from the pen on the baseline to the bitmap's top-left, y down
  glm::vec2 size{0.0f};     // bitmap size in pixels; 0 for blanks
  glm::vec2 uv0{0.0f}, uv1{0.0f};
};

struct FontMetrics {
  float ascender = 0.0f;   // above the baseline, positive
  float descender = 0.0f;  // below the baseline, positive
  float lineHeight = 0.0f;
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Null (and a line in the log under "ui") when the file cannot be opened as a font.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file, Log& log);
  // fontconfig's file for "DejaVu Sans" (":bold" when asked), else the Debian path when it exists.
  static std::optional<std::filesystem::path> FindSystemFont(bool bold);

  FontMetrics Metrics(int pixelSize);
  const GlyphInfo& Glyph(char32_t codepoint, int pixelSize);
  float Kerning(char32_t left, char32_t right, int pixelSize);
  const render::ImageRef& atlas() const { return atlas_; }
  // Bumped each time the atlas is cleared or grows; glyph quads built before are stale.
  std::uint64_t atlasGeneration() const { return generation_; }

 private:
  Font() = default;
  void SetSize(int pixelSize);
  void ClearAtlas();
  void GrowAtlas();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  render::ImageRef atlas_;
  std::unordered_map<std::uint64_t, GlyphInfo> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int currentSize_ = -1;
  std::uint64_t generation_ = 0;
};

}  // namespace platform::ui
