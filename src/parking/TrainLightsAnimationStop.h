#pragma once
// TrainLightsAnimationStop: receives the animation event at the end of the crossing sequence and
// stops the crossing lights of the controller on `trainController`.
// Depends on core (Behaviour, SceneObject) and parking/TrainLights.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class TrainLightsAnimationStop : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> trainController;

  void TriggerEvent();
};

}  // namespace parking
