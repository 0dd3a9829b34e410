#pragma once
// RaycastHit: the nearest surface a physics ray cast met. Depends on glm only.

#include <glm/vec3.hpp>

namespace platform {
class Collider;
class SceneObject;
}  // namespace platform

namespace platform::physics {

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;  // the collider's object
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;  // from the ray's origin along its (normalised) direction
};

}  // namespace platform::physics
