#pragma once
// GearSliderScript: on the gear selector slider of a VehicleBody car (1 forward, −1 reverse). Every
// frame it passes the gear to the car's engine sound and mirrors the handbrake toggle (the flag `b` of
// the RayScript on the car's "RayFL") onto the VehicleBody's handbrake. It lives with the parking
// behaviours because the toggle does. Depends on core, ui (Slider), vehicle (VehicleBody, EngineSound)
// and RayScript.

#include <cstdint>

#include "parking/RayScript.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Slider.h"

namespace parking {

class GearSliderScript : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> rayFL;
  platform::Ref<RayScript> rayer;  // found on rayFL when created
  platform::Ref<platform::ui::Slider> gearSlider;
  platform::Ref<platform::SceneObject> car;  // carries the VehicleBody and its EngineSound
  std::int32_t h = 0;                        // the handbrake flag, copied every frame

  void HandbrakeOn() {}

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace parking
