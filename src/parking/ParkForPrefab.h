#pragma once
// ParkForPrefab: lets an object without a reference to the scene's ParkingManager ask for a new bay.
// Depends on core and ParkingManager.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class ParkForPrefab : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> parkingManager;  // "ParkingMANAGER"

  void parkForPrefab();

 protected:
  void Awake() override;
};

}  // namespace parking
