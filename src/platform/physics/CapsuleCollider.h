#pragma once
// CapsuleCollider: a capsule along the object's local Y axis, `height` end to end (caps included) and
// `radius`, centred on `center`. Depends on Collider.

#include "platform/physics/Collider.h"

namespace platform::physics {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
};

}  // namespace platform::physics
