#pragma once
// SliderPedalKeys: the keys and a controller on the slider controls of a VehicleBody car, so they
// drive it as a finger would. While Gas (or Brake) is held its slider stands as deep as the key or
// trigger presses it (0..1000) and goes back to 0 when let go; GearUp and GearDown put the gear slider
// on forward (1) and reverse (−1). With no key held the sliders are left to the fingers.
// Depends on core, input (actions) and ui (Slider).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace driving {

class SliderPedalKeys : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Slider> gearSlider;   // 1 forward, −1 reverse
  platform::Ref<platform::ui::Slider> gasSlider;    // 0..1000
  platform::Ref<platform::ui::Slider> brakeSlider;  // 0..1000

 protected:
  void Update() override;

 private:
  bool gasHeld_ = false, brakeHeld_ = false;
};

}  // namespace driving
