#pragma once
// ParkingSpotForPrefab: on the bay object, next to its trigger volume. Switches the car's parking
// detector on while the car (collider tagged "Player2") is inside the volume and off when it has
// left. The car may bring several tagged colliders; the detector stays on while any is inside.
// Depends on core, physics (Collider) and RayScript.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace parking {

class ParkingSpotForPrefab : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> rayFLObj;  // "RayFL"

 protected:
  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  void SetDetector(int value);
  std::vector<platform::Ref<platform::Collider>> inside_;
};

}  // namespace parking
