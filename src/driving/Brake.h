#pragma once
// Brake: a hold-to-brake button of a VehicleBody car: full brake on press, none on release (and none
// when it starts). Depends on core and vehicle (VehicleBody).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace driving {

class Brake : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> player;  // carries the VehicleBody

  void Braking();           // bound to the button's press
  void BrakingPointerUP();  // bound to the button's release

 protected:
  void Start() override;

 private:
  void SetBrake(float value);
};

}  // namespace driving
