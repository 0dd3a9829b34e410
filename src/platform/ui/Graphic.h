#pragma once
// ui::Graphic: what Image and Text share: a colour, whether it catches pointer ray casts, and the
// tint a control (button states) multiplies into it when it is drawn.

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace platform::ui {

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;

  // Set by the control whose target this is; multiplied into `color` when drawn.
  glm::vec4 tint{1.0f};
  glm::vec4 DrawColor() const { return color * tint; }
};

}  // namespace platform::ui
