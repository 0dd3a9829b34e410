// Controller names and the dead zone.

#include "platform/input/Controller.h"

#include <cmath>

namespace platform::input {

// Names controller inputs and turns raw axis readings into usable ones. Both name lists must
// follow their enum's order, since the value is the index; ControllerState::Axis indexes rawAxes
// the same way and applies the dead zone on each read.
std::string_view ControllerButtonName(ControllerButton button) {
  // clang-format off
  static constexpr std::array<std::string_view, kControllerButtonCount> kNames = {
      "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder",
      "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
  // clang-format on
  const auto i = static_cast<std::size_t>(button);
  return i < kNames.size() ? kNames[i] : "Unknown";
}

std::string_view ControllerAxisName(ControllerAxis axis) {
  static constexpr std::array<std::string_view, kControllerAxisCount> kNames = {
      "LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};
  const auto i = static_cast<std::size_t>(axis);
  return i < kNames.size() ? kNames[i] : "Unknown";
}

float ControllerState::Axis(ControllerAxis axis) const {
  const auto i = static_cast<std::size_t>(axis);
  if (i >= kControllerAxisCount) return 0.0f;
  const bool trigger = axis == ControllerAxis::TriggerLeft || axis == ControllerAxis::TriggerRight;
  const float deadZone = trigger ? kTriggerDeadZone : kStickDeadZone;
  const float v = rawAxes[i];
  const float magnitude = std::fabs(v);
  if (magnitude <= deadZone) return 0.0f;
  // Subtracting the dead zone first makes the output start from 0 without a jump. A stick at
  // -0.575 gives (0.575 - 0.15) / 0.85 = 0.5, and copysign makes it -0.5.
  return std::copysign(std::fmin(1.0f, (magnitude - deadZone) / (1.0f - deadZone)), v);
}

}  // namespace platform::input
