#pragma once
// ui::TextLayout: turns a label's text into positioned quads in screen pixels, without drawing:
// glyph quads (atlas UVs of the font) and sprite quads for "<sprite=N>" tags. Words wrap at spaces
// when wrapping is on; "\n" breaks a line; a sprite is as tall as the line and as wide as its
// aspect ratio says, and is never broken into letters. Without a font (none found) the layout still
// advances by an estimate so sprites and caret positions stay sensible, but emits no glyphs.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace platform::ui {

class Font;

struct TextLayoutParams {
  std::string_view text{};
  float pixelSize = 36.0f;
  UiRect rect;
  TextAlign align = TextAlign::Left;
  TextVAlign verticalAlign = TextVAlign::Top;
  bool wrap = false;
  float lineSpacing = 1.0f;
  std::vector<float> spriteAspects{};  // width / height of each sprite of the set; missing = 1
};

struct TextQuad {
  enum class Kind { Glyph, Sprite } kind = Kind::Glyph;
  UiRect rect;
  glm::vec2 uv0{0.0f}, uv1{1.0f};
  char32_t codepoint = 0;  // glyphs
  int spriteIndex = -1;    // sprites
  int line = 0;
  std::size_t index = 0;  // code point index in the source text where this quad's item starts
};

struct TextLayoutResult {
  std::vector<TextQuad> quads;
  int lineCount = 0;
  float lineHeight = 0.0f;
  glm::vec2 size{0.0f};  // width of the widest line, height of all lines
  // Pen x at each code-point boundary of the text (caret positions), one entry more than code points.
  std::vector<glm::vec2> caretPositions;
};

class TextLayout {
 public:
  static TextLayoutResult Layout(const TextLayoutParams& params, Font* font);
};

}  // namespace platform::ui
