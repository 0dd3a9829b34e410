#pragma once
// BrakeLightSwitch: the switch on the brake pedal. While the on-screen brake pedal is held or the
// Brake action (keys, trigger) is pressed, the brake lights are on: the press calls
// CarLights::BrakePointerDown and the release CarLights::BrakePointerUP, once each, whichever of
// them presses first and lets go last. The one place where braking reaches the lights. The pedal is
// whichever brake pedal the driving controls use (push button or slider). Depends on core, input
// (actions), OnScreenDriving and CarLights.

#include "driving/CarLights.h"
#include "driving/OnScreenDriving.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace driving {

class BrakeLightSwitch : public platform::Behaviour {
 public:
  platform::Ref<CarLights> carLights;
  platform::Ref<OnScreenDriving> pedals;  // the on-screen controls, when there are some

  bool pressed() const { return pressed_; }

 protected:
  void Update() override;

 private:
  bool pressed_ = false;
};

}  // namespace driving
