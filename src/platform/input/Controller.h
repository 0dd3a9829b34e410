#pragma once
// Game-controller buttons and axes (the standard SDL game-controller layout: an Xbox-style pad), and
// the state the input system keeps for each connected controller. Axis values are after the dead
// zone: sticks −1..1 (x right, y down, as SDL reports them), triggers 0..1.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::input {

// clang-format off
enum class ControllerButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};
// clang-format on

enum class ControllerAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

inline constexpr std::size_t kControllerButtonCount = static_cast<std::size_t>(ControllerButton::Count);
inline constexpr std::size_t kControllerAxisCount = static_cast<std::size_t>(ControllerAxis::Count);

// Below these a stick or trigger reads 0; above, the value is rescaled so it still reaches 1.
// Worn sticks rest a little off centre, which would otherwise steer the car on its own.
inline constexpr float kStickDeadZone = 0.15f;
inline constexpr float kTriggerDeadZone = 0.05f;

std::string_view ControllerButtonName(ControllerButton button);
std::string_view ControllerAxisName(ControllerAxis axis);

struct ControllerState {
  int id = 0;  // SDL joystick instance id, or the id a script gave
  std::string name;
  std::array<bool, kControllerButtonCount> held{};
  std::array<bool, kControllerButtonCount> down{};    // went down this frame
  std::array<bool, kControllerButtonCount> up{};      // went up this frame
  std::array<float, kControllerAxisCount> rawAxes{};  // as reported, before the dead zone

  bool Held(ControllerButton b) const { return held[static_cast<std::size_t>(b)]; }
  bool Down(ControllerButton b) const { return down[static_cast<std::size_t>(b)]; }
  bool Up(ControllerButton b) const { return up[static_cast<std::size_t>(b)]; }
  // With the dead zone applied.
  float Axis(ControllerAxis axis) const;
};

}  // namespace platform::input
