#pragma once
// ui::Text: a text label. Laid out by TextLayout inside its rect with the UI's FreeType fonts (the
// regular or the bold face), wrapped at spaces when `wrap` is on. The inline tag "<sprite=N>" shows
// image N of `spriteSet` (the money symbol), one line high, in the flow of the text.

#include <glm/vec4.hpp>

#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  explicit Text(std::string initial) : text(std::move(initial)) { raycastTarget = false; }

  std::string text;
  float fontSize = 36.0f;  // layout units (reference pixels)
  // `color` comes from Graphic.
  TextAlign alignment = TextAlign::Center;
  TextVAlign verticalAlignment = TextVAlign::Middle;
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  std::vector<render::ImageRef> spriteSet;
};

}  // namespace platform::ui
