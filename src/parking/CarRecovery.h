#pragma once
// CarRecovery: puts the player's car back on the road when it has left the city (past the barrier
// round it) or fallen under the ground — something that should never happen, but a car that did
// would otherwise be lost for good. It uses the scene's ResetCarManager (the nearest safe point),
// stops the car there and shows a short message. No hit is counted. Depends on core, physics
// (Rigidbody) and ResetCarManager.

#include <glm/vec2.hpp>

#include "parking/ResetCarManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class CarRecovery : public platform::Behaviour {
 public:
  static constexpr float kMessageSeconds = 2.5f;

  platform::Ref<ResetCarManager> resetCar;
  platform::Ref<platform::SceneObject> message;  // shown for a moment after each recovery; may be empty
  glm::vec2 areaMin{-1e9f};                      // (x, z): the car must stay inside these
  glm::vec2 areaMax{1e9f};
  float lowestY = -1e9f;  // and above this

  int recoveries() const { return recoveries_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void LookForCar();

  platform::Ref<platform::SceneObject> player_;
  float messageLeft_ = 0.0f;
  int recoveries_ = 0;
};

}  // namespace parking
