#pragma once
// The game's named actions and the one table that binds keys and controller inputs to them. The
// input system reads this table; the README lists it and a test checks it, so the three never drift
// apart. Steer (−1 left .. 1 right), LookX (−1 left .. 1 right), LookY (−1 down .. 1 up) and MapZoom
// (−1 out .. 1 in) are axes; every other action reads 0..1. A binding is digital
// (a key or a controller button: 0 or its whole direction) or analogue (a trigger or a stick:
// anything in the range), and the input system reports an action from each kind alone as well.

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Controller.h"
#include "platform/input/Key.h"

namespace platform::input {

enum class Action {
  Gas,
  Brake,
  Steer,
  Handbrake,
  Reset,
  Pause,
  Fullscreen,
  LookX,
  LookY,
  MapZoom,
  Camera,
  GearUp,
  GearDown,
  Headlights,
  BlinkLeft,
  BlinkRight,
  Count
};

inline constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Count);

std::string_view ActionName(Action action);
// The axes, which read −1..1.
inline bool IsTwoSided(Action action) {
  return action == Action::Steer || action == Action::LookX || action == Action::LookY || action == Action::MapZoom;
}

enum class SourceKind { Digital, Analogue };

struct ActionBinding {
  enum class Source { Key, ControllerButton, ControllerAxis };

  Action action = Action::Gas;
  Source source = Source::Key;
  Key key = Key::Unknown;
  ControllerButton button = ControllerButton::A;
  ControllerAxis axis = ControllerAxis::LeftX;
  // Which way this input pushes the action: −1 for the left-steering keys, 1 otherwise.
  float direction = 1.0f;

  static ActionBinding OfKey(Action a, Key k, float dir = 1.0f) {
    ActionBinding b;
    b.action = a, b.source = Source::Key, b.key = k, b.direction = dir;
    return b;
  }
  static ActionBinding OfButton(Action a, ControllerButton cb, float dir = 1.0f) {
    ActionBinding b;
    b.action = a, b.source = Source::ControllerButton, b.button = cb, b.direction = dir;
    return b;
  }
  static ActionBinding OfAxis(Action a, ControllerAxis ax, float dir = 1.0f) {
    ActionBinding b;
    b.action = a, b.source = Source::ControllerAxis, b.axis = ax, b.direction = dir;
    return b;
  }

  SourceKind kind() const { return source == Source::ControllerAxis ? SourceKind::Analogue : SourceKind::Digital; }

  // "Key W", "Key A (−)", "Controller TriggerRight", "Controller A"...
  std::string Describe() const;
};

// Keyboard: W/Up gas, S/Down brake, A/D and Left/Right steer, Space handbrake, R reset, Escape/P pause,
// F11 fullscreen, J/L and I/K look round, = and - zoom the map. Controller: right trigger gas, left
// trigger brake, left stick X steer, A or B handbrake, Y reset, Start pause, right stick look round,
// right and left shoulder zoom the map.
const std::vector<ActionBinding>& DefaultBindings();

}  // namespace platform::input
