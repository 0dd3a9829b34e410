#pragma once
// BrakeSliderScript: on the brake pedal slider of a VehicleBody car. Every frame it maps the brake
// slider (0..1000) through the pedal steps onto the car's brake, in any gear. Releasing the slider
// returns it to 0. Depends on core, ui (Slider) and vehicle (VehicleBody).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Slider.h"

namespace driving {

class BrakeSliderScript : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Slider> gearSlider;   // kept for the scenes; the brake works in any gear
  platform::Ref<platform::ui::Slider> brakeSlider;  // 0 at rest, 1000 fully pressed
  platform::Ref<platform::SceneObject> car;         // carries the VehicleBody

  // Bound to the slider's release.
  void brakeSliderOnPointerUP();

 protected:
  void Update() override;

 private:
  bool warned_ = false;
};

}  // namespace driving
