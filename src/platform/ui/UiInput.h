#pragma once
// What the UI system needs from the input layer each frame: the pointers (mouse and touches) and the
// typed text. The input layer (or a test) fills it; the UI turns it into control events.

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace platform::ui {

struct UiPointer {
  int id = 0;             // -1 = mouse, touches use their finger id
  glm::vec2 position{0};  // screen pixels, origin top-left
  bool down = false;      // held now
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
};

struct UiInput {
  std::vector<UiPointer> pointers;
  std::string typedText;  // UTF-8 typed this frame
  int backspaces = 0;     // backspace presses this frame
  bool submit = false;    // Enter pressed this frame
  float wheel = 0.0f;     // wheel notches this frame (positive = away from the user)
  float wheelX = 0.0f;    // sideways notches this frame (tilting wheels, touchpads; positive = right)
};

}  // namespace platform::ui
