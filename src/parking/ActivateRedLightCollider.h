#pragma once
// ActivateRedLightCollider: the activation volume on a signalled approach, before the stop line.
// Whatever enters it while the approach's light is red (its RedLightCollision says so) switches that
// approach's red-light volume on, so a car that then crosses the line is fined. Entering on green
// arms nothing. Depends on core, physics (Collider) and RedLightCollision.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace parking {

class ActivateRedLightCollider : public platform::Behaviour {
 public:
  platform::Ref<platform::Collider> redLightCollider;         // the red-light volume it arms
  platform::Ref<platform::SceneObject> redLightCollisionObj;  // carries the matching RedLightCollision

 protected:
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace parking
