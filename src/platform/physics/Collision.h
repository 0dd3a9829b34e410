#pragma once
// Collision: what a behaviour's OnCollisionEnter receives — the other collider, its object and body,
// and one representative contact of the new touch. Filled in by the physics world after a step.
// Depends on glm only.

#include <glm/vec3.hpp>

namespace platform {

class Collider;
class SceneObject;

namespace physics {
class Rigidbody;
}

struct Collision {
  Collider* collider = nullptr;             // the other collider
  SceneObject* object = nullptr;            // the other collider's object
  physics::Rigidbody* rigidbody = nullptr;  // the other side's body, null when it is static
  glm::vec3 point{0.0f};                    // contact point, world space
  glm::vec3 normal{0.0f, 1.0f, 0.0f};       // unit, pointing from the other object towards this one
  float relativeSpeed = 0.0f;               // m/s of the two surfaces at the point when they met

  Collider& other() const { return *collider; }
};

namespace physics {
using Collision = platform::Collision;
}

}  // namespace platform
