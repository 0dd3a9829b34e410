#pragma once
// InputEvent: one device event in the engine's own terms. The SDL source translates SDL events into
// these and ScriptedInput queues them directly, so both sources go through the same state update and a
// test exercises the very code a player's keyboard does.

#include <glm/vec2.hpp>

#include <string>

#include "platform/input/Controller.h"
#include "platform/input/Key.h"
#include "platform/input/MouseButton.h"

namespace platform::input {

struct InputEvent {
  // clang-format off
  enum class Type {
    KeyDown, KeyUp,
    MouseMove, MouseButtonDown, MouseButtonUp, Wheel,
    TouchBegan, TouchMoved, TouchEnded, TouchCancelled,
    ControllerAdded, ControllerRemoved, ControllerButtonDown, ControllerButtonUp, ControllerAxisMotion,
    Text,
    FocusLost,  // the window lost the keyboard: everything held is released
  };
  // clang-format on

  Type type = Type::KeyDown;
  Key key = Key::Unknown;
  bool repeat = false;  // key auto-repeat
  MouseButton mouseButton = MouseButton::Left;
  glm::vec2 position{0.0f};  // mouse or touch position, pixels, top-left origin
  bool hasPosition = true;   // a touch may end where it last was
  glm::vec2 wheel{0.0f};     // notches; y > 0 is away from the user
  int id = 0;                // finger id or controller id
  ControllerButton button = ControllerButton::A;
  ControllerAxis axis = ControllerAxis::LeftX;
  float value = 0.0f;  // raw axis value
  std::string text;    // typed UTF-8 text, or a controller's name
};

}  // namespace platform::input
