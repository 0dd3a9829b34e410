#pragma once
// BoxCollider: a box of `size` (full extents, object space) centred on `center`. Depends on Collider.

#include "platform/physics/Collider.h"

namespace platform::physics {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
};

}  // namespace platform::physics
