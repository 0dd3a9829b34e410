// CapsuleCollider: a btCapsuleShape along Y; radius scaled by the larger of x and z, height by y.
#include "platform/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform::physics {

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) {
  const glm::vec3 s = glm::abs(scale);
  const float r = radius * std::max(s.x, s.z);
  const float h = height * s.y;
  if (!std::isfinite(r + h) || r <= 0 || h <= 0) {
    engine().log().Warn("physics", "CapsuleCollider on '{}' has radius {} and height {}; it is left out",
                        object().name(), radius, height);
    return nullptr;
  }
  // A height below the two caps is a sphere.
  return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r));
}

}  // namespace platform::physics
