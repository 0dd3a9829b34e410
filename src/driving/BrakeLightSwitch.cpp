/*
 * Merges the brake action and the on-screen pedal into one pressed state each frame and passes
 * only its changes to CarLights.
 */
#include "driving/BrakeLightSwitch.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace driving {

void BrakeLightSwitch::Update() {
  const auto* input = platform::input::InputSystem::Of(engine());
  const bool actionHeld = input != nullptr && input->ActionHeld(platform::input::Action::Brake);
  const bool pedalHeld = pedals && pedals->brake() > 0.0f;
  const bool pressed = actionHeld || pedalHeld;
  if (pressed == pressed_) return;
  // Stored before the carLights check, so a change made without lights is not replayed later.
  pressed_ = pressed;
  if (!carLights) return;
  if (pressed)
    carLights->BrakePointerDown();
  else
    carLights->BrakePointerUP();
}

}  // namespace driving
