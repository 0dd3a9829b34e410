#pragma once
// GasSliderScript: on the gas pedal slider of a VehicleBody car. Every frame, with the gear slider
// exactly at 1 (forward) or −1 (reverse), it maps the gas slider (0..1000) through the pedal steps
// onto the car's throttle, negative in reverse; at any other gear value the throttle is left alone.
// Releasing the slider returns it to 0. Depends on core, ui (Slider) and vehicle (VehicleBody).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Slider.h"

namespace driving {

class GasSliderScript : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Slider> gearSlider;  // 1 forward, −1 reverse
  platform::Ref<platform::ui::Slider> gasSlider;   // 0 at rest, 1000 fully pressed
  platform::Ref<platform::SceneObject> car;        // carries the VehicleBody

  // Bound to the slider's release.
  void gasSliderOnPointerUP();

 protected:
  void Update() override;

 private:
  bool warned_ = false;
};

}  // namespace driving
