#pragma once
// Touch: one finger on the screen as the input system reports it for the current frame.
// Positions are screen pixels with the origin at the top left (y grows downwards), like the mouse and
// the UI.

#include <glm/vec2.hpp>

namespace platform::input {

enum class TouchPhase {
  Began,       // touched down this frame
  Moved,       // moved this frame
  Stationary,  // still down, did not move this frame
  Ended,       // lifted this frame (reported for this one frame, then gone)
  Cancelled,   // the system took the touch away (reported for this one frame, then gone)
};

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // movement this frame, pixels
  glm::vec2 startPosition{0.0f};  // where it began
  TouchPhase phase = TouchPhase::Began;
  bool beganThisFrame = false;  // also true when it began and ended in the same frame

  bool active() const { return phase != TouchPhase::Ended && phase != TouchPhase::Cancelled; }
};

}  // namespace platform::input
