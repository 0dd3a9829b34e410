#pragma once
// TrainSensor: a sensor volume on the street before the railway crossing. When the player's car
// (tagged "Player2") drives in, the crossing controller on `trainController` starts the crossing
// sequence; any other collider (a traffic car) sets nothing off.
// Depends on core (Behaviour, SceneObject), physics (Collider) and parking/TrainLights.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class TrainSensor : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> trainController;

 protected:
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace parking
