/*
 * Two modes share one toggle callback: Clicked acts when hold is off, PressStarted and PressEnded
 * when it is on, and Update feeds the handbrake action into that pair.
 */
#include "driving/HandbrakeHold.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace driving {

void HandbrakeHold::Clicked() {
  if (!hold && toggle) toggle();
}

void HandbrakeHold::PressStarted() {
  if (hold && toggle && isOn && !isOn()) toggle();
}

void HandbrakeHold::PressEnded() {
  if (hold && toggle && isOn && isOn()) toggle();
}

void HandbrakeHold::Update() {
  if (!hold) return;
  const auto* input = platform::input::InputSystem::Of(engine());
  if (input == nullptr) return;
  using platform::input::Action;
  if (input->ActionPressed(Action::Handbrake) && (!canPress || canPress())) {
    keyHolding_ = true;
    PressStarted();
  }
  // keyHolding_ limits this to a press the action began, so a press canPress refused ends nothing.
  if (keyHolding_ && !input->ActionHeld(Action::Handbrake)) {
    keyHolding_ = false;
    PressEnded();
  }
}

}  // namespace driving
