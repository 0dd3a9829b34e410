#pragma once
// SphereCollider: a sphere of `radius` (scaled by the largest axis of the object's scale) centred on
// `center`. Depends on Collider.

#include "platform/physics/Collider.h"

namespace platform::physics {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
};

}  // namespace platform::physics
