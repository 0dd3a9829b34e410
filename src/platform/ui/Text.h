#pragma once
// ui::Text: a text label. For now it holds what a label shows (text, size, colour, alignment); the
// drawing back end lays it out and renders it.

#include <glm/vec4.hpp>

#include <string>

#include "platform/core/Component.h"

namespace platform::ui {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string initial) : text(std::move(initial)) {}

  std::string text;
  float fontSize = 36.0f;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  TextAlign alignment = TextAlign::Center;
};

}  // namespace platform::ui
