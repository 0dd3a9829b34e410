// BoxCollider: a btBoxShape of the scaled half extents.
#include "platform/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform::physics {

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) {
  const glm::vec3 half = glm::abs(size * scale) * 0.5f;
  if (!std::isfinite(half.x + half.y + half.z) || half.x <= 0 || half.y <= 0 || half.z <= 0) {
    engine().log().Warn("physics", "BoxCollider on '{}' has size ({}, {}, {}) at scale ({}, {}, {}); it is left out",
                        object().name(), size.x, size.y, size.z, scale.x, scale.y, scale.z);
    return nullptr;
  }
  auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // Bullet's default 4 cm margin rounds small boxes; keep it below a fifth of the thinnest side.
  shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.2f));
  return shape;
}

}  // namespace platform::physics
