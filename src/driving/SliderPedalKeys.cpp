#include "driving/SliderPedalKeys.h"

#include "platform/input/InputSystem.h"

namespace driving {

namespace {

constexpr float kPedalTravel = 1000.0f;

// Follows the action while it is held; writes 0 once, on letting go, so a finger that takes the
// slider afterwards is not fought.
void Follow(const platform::input::InputSystem& in, platform::input::Action action, platform::ui::Slider* slider,
            bool& held) {
  if (slider == nullptr) return;
  const float value = in.ActionValue(action);
  if (value > 0.0f) {
    slider->SetValue(value * kPedalTravel);
    held = true;
  } else if (held) {
    slider->SetValue(0.0f);
    held = false;
  }
}

}  // namespace

void SliderPedalKeys::Update() {
  const platform::input::InputSystem* in = platform::input::InputSystem::Of(engine());
  if (in == nullptr) return;
  using platform::input::Action;
  Follow(*in, Action::Gas, gasSlider.get(), gasHeld_);
  Follow(*in, Action::Brake, brakeSlider.get(), brakeHeld_);
  if (gearSlider) {
    if (in->ActionPressed(Action::GearUp)) gearSlider->SetValue(1.0f);
    if (in->ActionPressed(Action::GearDown)) gearSlider->SetValue(-1.0f);
  }
}

}  // namespace driving
