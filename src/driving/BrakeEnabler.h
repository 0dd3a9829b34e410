#pragma once
// BrakeEnabler: a hold-to-brake button that keeps the VehicleBody's brake full every frame while it is
// held, with the brake-light object shown. It is enabled only between a press and the next release;
// the release hides the lights and leaves the brake as it is (the button's Brake, or the next brake
// slider write, lets it go). Depends on core and vehicle (VehicleBody).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace driving {

class BrakeEnabler : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> brakeScript;  // kept for the scenes; not read
  platform::Ref<platform::SceneObject> player;       // carries the VehicleBody
  platform::Ref<platform::SceneObject> lights;       // shown while held

  void BrakePointerDown();
  void BrakePointerUP();
  void SettingBrake();

 protected:
  void Start() override;
  void Update() override { SettingBrake(); }
};

}  // namespace driving
