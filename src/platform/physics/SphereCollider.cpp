// SphereCollider: a btSphereShape scaled by the largest axis of the object's scale.
#include "platform/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform::physics {

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) {
  const glm::vec3 s = glm::abs(scale);
  const float r = radius * std::max({s.x, s.y, s.z});
  if (!std::isfinite(r) || r <= 0) {
    engine().log().Warn("physics", "SphereCollider on '{}' has radius {}; it is left out", object().name(), radius);
    return nullptr;
  }
  return std::make_unique<btSphereShape>(r);
}

}  // namespace platform::physics
