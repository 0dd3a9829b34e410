#pragma once
// ScriptedInput: device events written by a test or a headless run instead of a player. Events queue
// up and the input system applies them at its next PollEvents (step 1 of the next frame), so a test
// reads state exactly as a behaviour would in that frame:
//
//   input.scripted().KeyDown(Key::W);
//   engine.RunFrames(1);           // GetKeyDown(Key::W) is true during this frame
//
// Positions are screen pixels, origin top left.

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace platform::input {

class ScriptedInput {
 public:
  void KeyDown(Key key, bool repeat = false);
  void KeyUp(Key key);
  // Down and up within the same frame.
  void TapKey(Key key);

  void MoveMouse(glm::vec2 position);
  void MouseDown(MouseButton button = MouseButton::Left);
  void MouseUp(MouseButton button = MouseButton::Left);
  // Notches; positive = away from the user.
  void Wheel(float notchesY, float notchesX = 0.0f);

  void TouchBegan(int fingerId, glm::vec2 position);
  void TouchMoved(int fingerId, glm::vec2 position);
  // Without a position the touch ends where it last was.
  void TouchEnded(int fingerId, std::optional<glm::vec2> position = std::nullopt);
  void TouchCancelled(int fingerId);

  void ConnectController(int id, std::string name = "Scripted controller");
  void DisconnectController(int id);
  void ControllerButtonDown(int id, ControllerButton button);
  void ControllerButtonUp(int id, ControllerButton button);
  // Raw value: sticks −1..1, triggers 0..1 (the dead zone applies as for a real pad).
  void ControllerAxisValue(int id, ControllerAxis axis, float value);

  void TypeText(std::string utf8);
  void FocusLost();

  void Push(InputEvent event) { queue_.push_back(std::move(event)); }
  // The queued events in order; the queue is empty afterwards.
  std::vector<InputEvent> TakeQueued();
  bool empty() const { return queue_.empty(); }

 private:
  std::vector<InputEvent> queue_;
};

}  // namespace platform::input
