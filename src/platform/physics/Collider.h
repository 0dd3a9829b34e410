#pragma once
// Collider: the base of every physics shape component. A collider with a Rigidbody on its object or
// an ancestor belongs to that body (the body's shape is the compound of its solid convex colliders);
// otherwise it is static and follows its Transform when moved. Triggers and mesh colliders are always
// objects of their own that follow their Transform (a trigger on a car still moves with the car).
//
// Flags:
//   isTrigger    reports OnTriggerEnter / OnTriggerExit, never pushes anything, never hit by rays;
//   rayCastOnly  only ray casts see it; it never touches bodies (e.g. a parking bay marking).
// Shape fields, isTrigger, rayCastOnly, center and the object's scale are read when the collider
// is built: at the first physics step or ray cast after it becomes live (so fields set right after
// AddComponent count). After changing them later call Rebuild(). The object's layer is followed
// each step. Bullet stays out of this header.
// Depends on core (Component) and glm.

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace platform {

namespace physics {
class PhysicsWorld;
class Rigidbody;
}  // namespace physics

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  bool rayCastOnly = false;
  glm::vec3 center{0.0f};  // shape offset in the object's local space
  float friction = 0.6f;
  float restitution = 0.0f;

  // The body this collider belongs to, if any (live only).
  physics::Rigidbody* attachedRigidbody() const { return attachedBody_; }
  // In a physics world now.
  bool isInWorld() const { return world_ != nullptr; }
  // Re-reads the shape fields and flags of a live collider.
  void Rebuild();

  // For platform code: Bullet's shape (null when not in a world).
  btCollisionShape* bulletShape() const { return shape_.get(); }

 protected:
  Collider();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The shape for the given world scale of the object; null (after logging) when the fields are bad.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) = 0;
  // Solid convex shapes can be part of a body's compound; others (meshes) cannot.
  virtual bool canBePartOfBody() const { return true; }

 private:
  friend class physics::PhysicsWorld;
  physics::PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // when standalone
  physics::Rigidbody* attachedBody_ = nullptr;
  bool inCompound_ = false;
  int layer_ = 0;
  glm::vec3 syncedPosition_{0.0f};
  float syncedRotation_[4] = {0, 0, 0, 1};
  std::uint64_t syncedRevision_ = 0;  // the object's world revision when last synced
};

namespace physics {
using Collider = platform::Collider;
}

}  // namespace platform
