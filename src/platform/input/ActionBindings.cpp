// The default bindings table and action names.

#include "platform/input/ActionBindings.h"

#include <array>

namespace platform::input {

// Supplies the text for actions and bindings, and the starting set of bindings. Names are looked
// up by the enum's numeric value, so the name list must keep the order of Action; a value past the
// end gives "Unknown". These names are also the words EncodeBindings writes and DecodeBindings
// looks up, so renaming one makes text saved under the old name unreadable. Describe builds on the
// key and controller name functions in the same way, and DefaultBindings hands out one shared
// table.
std::string_view ActionName(Action action) {
  static constexpr std::array<std::string_view, kActionCount> kNames = {
      "Gas",   "Brake",   "Steer",  "Handbrake", "Reset",    "Pause",      "Fullscreen", "LookX",
      "LookY", "MapZoom", "Camera", "GearUp",    "GearDown", "Headlights", "BlinkLeft",  "BlinkRight"};
  const auto i = static_cast<std::size_t>(action);
  return i < kNames.size() ? kNames[i] : "Unknown";
}

std::string ActionBinding::Describe() const {
  std::string out;
  // Only the field that matches source is read; the other two keep their defaults and mean nothing
  // for this binding.
  switch (source) {
    case Source::Key: out = "Key " + std::string(KeyName(key)); break;
    case Source::ControllerButton: out = "Controller " + std::string(ControllerButtonName(button)); break;
    case Source::ControllerAxis: out = "Controller " + std::string(ControllerAxisName(axis)); break;
  }
  // A direction of 1 adds no suffix. InputName in BindingRemap.cpp relies on this to get the bare
  // input name.
  if (direction < 0.0f) out += " (-)";
  return out;
}

const std::vector<ActionBinding>& DefaultBindings() {
  using B = ActionBinding;
  // Built on the first call, then shared. An action may have several rows, and UpdateActions adds
  // up those of one device: A at -1 and D at 1 give Steer 0. No input appears in two rows, a rule
  // DecodeBindings also enforces on saved tables, so a new row needs a free input.
  static const std::vector<ActionBinding> kTable = {
      B::OfKey(Action::Gas, Key::W),
      B::OfKey(Action::Gas, Key::Up),
      B::OfAxis(Action::Gas, ControllerAxis::TriggerRight),
      B::OfKey(Action::Brake, Key::S),
      B::OfKey(Action::Brake, Key::Down),
      B::OfAxis(Action::Brake, ControllerAxis::TriggerLeft),
      B::OfKey(Action::Steer, Key::A, -1.0f),
      B::OfKey(Action::Steer, Key::D),
      B::OfKey(Action::Steer, Key::Left, -1.0f),
      B::OfKey(Action::Steer, Key::Right),
      B::OfAxis(Action::Steer, ControllerAxis::LeftX),
      B::OfKey(Action::Handbrake, Key::Space),
      B::OfButton(Action::Handbrake, ControllerButton::A),
      B::OfButton(Action::Handbrake, ControllerButton::B),
      B::OfKey(Action::Reset, Key::R),
      B::OfButton(Action::Reset, ControllerButton::Y),
      B::OfKey(Action::Pause, Key::Escape),
      B::OfKey(Action::Pause, Key::P),
      B::OfButton(Action::Pause, ControllerButton::Start),
      B::OfKey(Action::Fullscreen, Key::F11),
      B::OfKey(Action::LookX, Key::J, -1.0f),
      B::OfKey(Action::LookX, Key::L),
      B::OfAxis(Action::LookX, ControllerAxis::RightX),
      B::OfKey(Action::LookY, Key::K, -1.0f),
      B::OfKey(Action::LookY, Key::I),
      B::OfAxis(Action::LookY, ControllerAxis::RightY, -1.0f),  // the stick's y points down
      B::OfKey(Action::MapZoom, Key::Equals),
      B::OfKey(Action::MapZoom, Key::Minus, -1.0f),
      B::OfButton(Action::MapZoom, ControllerButton::RightShoulder),
      B::OfButton(Action::MapZoom, ControllerButton::LeftShoulder, -1.0f),
      B::OfKey(Action::Camera, Key::C),
      B::OfButton(Action::Camera, ControllerButton::X),
      // The gear lever: up goes towards Drive, down towards Reverse.
      B::OfKey(Action::GearUp, Key::E),
      B::OfButton(Action::GearUp, ControllerButton::DpadUp),
      B::OfKey(Action::GearDown, Key::Q),
      B::OfButton(Action::GearDown, ControllerButton::DpadDown),
      B::OfKey(Action::Headlights, Key::H),
      B::OfButton(Action::Headlights, ControllerButton::RightStick),
      B::OfKey(Action::BlinkLeft, Key::Z),
      B::OfButton(Action::BlinkLeft, ControllerButton::DpadLeft),
      B::OfKey(Action::BlinkRight, Key::X),
      B::OfButton(Action::BlinkRight, ControllerButton::DpadRight),
  };
  return kTable;
}

}  // namespace platform::input
