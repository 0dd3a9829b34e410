// Scripted input: builds InputEvents and queues them for the next PollEvents.

#include "platform/input/ScriptedInput.h"

#include <utility>

namespace platform::input {

namespace {
using Type = InputEvent::Type;

// Sets the type alone and leaves the other fields at InputEvent's defaults, so each caller below
// must fill in whatever its kind of event needs.
InputEvent Make(Type type) {
  InputEvent e;
  e.type = type;
  return e;
}
}  // namespace

// Queues the press only; a matching KeyUp has to be queued separately. With repeat set, the event
// is marked as an auto-repeat, the kind backspaces() also counts.
void ScriptedInput::KeyDown(Key key, bool repeat) {
  InputEvent e = Make(Type::KeyDown);
  e.key = key;
  e.repeat = repeat;
  Push(std::move(e));
}

void ScriptedInput::KeyUp(Key key) {
  InputEvent e = Make(Type::KeyUp);
  e.key = key;
  Push(std::move(e));
}

// Both events are queued with no poll in between, so the press and the release reach the same
// frame, press first.
void ScriptedInput::TapKey(Key key) {
  KeyDown(key);
  KeyUp(key);
}

void ScriptedInput::MoveMouse(glm::vec2 position) {
  InputEvent e = Make(Type::MouseMove);
  e.position = position;
  Push(std::move(e));
}

void ScriptedInput::MouseDown(MouseButton button) {
  InputEvent e = Make(Type::MouseButtonDown);
  e.mouseButton = button;
  // The caller gives no position, so the flag marks e.position as not meaningful.
  e.hasPosition = false;
  Push(std::move(e));
}

void ScriptedInput::MouseUp(MouseButton button) {
  InputEvent e = Make(Type::MouseButtonUp);
  e.mouseButton = button;
  e.hasPosition = false;
  Push(std::move(e));
}

void ScriptedInput::Wheel(float notchesY, float notchesX) {
  InputEvent e = Make(Type::Wheel);
  // The arguments come vertical first but the vector is x, y: Wheel(2, 1) stores {1, 2}.
  e.wheel = {notchesX, notchesY};
  Push(std::move(e));
}

void ScriptedInput::TouchBegan(int fingerId, glm::vec2 position) {
  InputEvent e = Make(Type::TouchBegan);
  e.id = fingerId;
  e.position = position;
  Push(std::move(e));
}

void ScriptedInput::TouchMoved(int fingerId, glm::vec2 position) {
  InputEvent e = Make(Type::TouchMoved);
  e.id = fingerId;
  e.position = position;
  Push(std::move(e));
}

void ScriptedInput::TouchEnded(int fingerId, std::optional<glm::vec2> position) {
  InputEvent e = Make(Type::TouchEnded);
  e.id = fingerId;
  // Without a position, e.position keeps its default and this flag tells the reader not to use it.
  e.hasPosition = position.has_value();
  if (position) e.position = *position;
  Push(std::move(e));
}

void ScriptedInput::TouchCancelled(int fingerId) {
  InputEvent e = Make(Type::TouchCancelled);
  e.id = fingerId;
  e.hasPosition = false;
  Push(std::move(e));
}

void ScriptedInput::ConnectController(int id, std::string name) {
  InputEvent e = Make(Type::ControllerAdded);
  e.id = id;
  e.text = std::move(name);
  Push(std::move(e));
}

void ScriptedInput::DisconnectController(int id) {
  InputEvent e = Make(Type::ControllerRemoved);
  e.id = id;
  Push(std::move(e));
}

void ScriptedInput::ControllerButtonDown(int id, ControllerButton button) {
  InputEvent e = Make(Type::ControllerButtonDown);
  e.id = id;
  e.button = button;
  Push(std::move(e));
}

void ScriptedInput::ControllerButtonUp(int id, ControllerButton button) {
  InputEvent e = Make(Type::ControllerButtonUp);
  e.id = id;
  e.button = button;
  Push(std::move(e));
}

void ScriptedInput::ControllerAxisValue(int id, ControllerAxis axis, float value) {
  InputEvent e = Make(Type::ControllerAxisMotion);
  e.id = id;
  e.axis = axis;
  // Passed on as given, with no clamping or dead zone here.
  e.value = value;
  Push(std::move(e));
}

// Queues text alone, without key events, so Backspace has to be sent through KeyDown.
void ScriptedInput::TypeText(std::string utf8) {
  InputEvent e = Make(Type::Text);
  e.text = std::move(utf8);
  Push(std::move(e));
}

void ScriptedInput::FocusLost() { Push(Make(Type::FocusLost)); }

std::vector<InputEvent> ScriptedInput::TakeQueued() {
  std::vector<InputEvent> out;
  // Swapping with an empty vector hands over the whole batch and empties the queue, so no event is
  // delivered twice; a second call with nothing queued since returns an empty vector.
  out.swap(queue_);
  return out;
}

}  // namespace platform::input
