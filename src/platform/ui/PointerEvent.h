#pragma once
// ui::PointerEvent: what a control learns about the pointer that presses, drags or releases it.

#include <glm/vec2.hpp>

namespace platform::ui {

struct PointerEvent {
  int pointerId = 0;              // -1 for the mouse, else the touch's finger id (the same while it is down)
  glm::vec2 position{0.0f};       // screen pixels, origin top-left
  glm::vec2 pressPosition{0.0f};  // where this press started
  glm::vec2 delta{0.0f};          // since the previous frame
};

}  // namespace platform::ui
