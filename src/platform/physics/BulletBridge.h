#pragma once
// BulletBridge: glm <-> Bullet conversions and the lookups from Bullet's collision objects back to
// our components, shared by the physics and vehicle .cpp files. Includes Bullet: never include it
// from a header that game code sees.

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics::bridge {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// btCollisionObject::getUserIndex() says what its user pointer is.
enum ObjectKind : int { kNone = 0, kStandaloneCollider = 1, kBody = 2 };

struct ObjectInfo {
  Collider* collider = nullptr;  // standalone objects
  Rigidbody* body = nullptr;     // the body it is or belongs to
  bool trigger = false;
  bool rayOnly = false;
  bool dynamic = false;  // a simulated (non-kinematic) body
};

inline ObjectInfo InfoOf(const btCollisionObject* o) {
  ObjectInfo info;
  if (o == nullptr) return info;
  if (o->getUserIndex() == kStandaloneCollider) {
    info.collider = static_cast<Collider*>(o->getUserPointer());
    info.body = info.collider->attachedRigidbody();
    info.trigger = info.collider->isTrigger;
    info.rayOnly = info.collider->rayCastOnly;
  } else if (o->getUserIndex() == kBody) {
    info.body = static_cast<Rigidbody*>(o->getUserPointer());
    info.dynamic = !info.body->isKinematic;
  }
  return info;
}

// The nearest hit that is not a trigger, in the layers of the mask; optionally skipping one body
// (and everything attached to it) and the ray-cast-only colliders (the wheel rays of a vehicle).
class FilteredRayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  FilteredRayCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask)
      : ClosestRayResultCallback(from, to), layerMask_(layerMask) {}

  const Rigidbody* skipBody = nullptr;
  bool skipRayOnly = false;
  int hitPart = -1;  // child index within a compound body

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask_) == 0) return false;
    const ObjectInfo info = InfoOf(o);
    if (info.trigger) return false;
    if (skipRayOnly && info.rayOnly) return false;
    if (skipBody != nullptr && info.body == skipBody) return false;
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    hitPart = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

 private:
  std::uint32_t layerMask_;
};

}  // namespace platform::physics::bridge
