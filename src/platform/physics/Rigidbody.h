#pragma once
// Rigidbody: makes its object (and the solid colliders on it and its children, as one compound)
// move under physics. Dynamic bodies are simulated and write their pose back to the Transform after
// each step; kinematic bodies follow their Transform (or MovePosition / MoveRotation) and push
// dynamic ones. Setting the Transform of a dynamic body teleports it. Fields are read when the body
// joins the world; after changing mass, isKinematic, centerOfMass or drag on a live body call
// ApplySettings(). Bullet stays out of this header.
// Depends on core (Component) and glm.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"

class btRigidBody;
class btCompoundShape;

namespace platform {
class Collider;
}

namespace platform::physics {

class PhysicsWorld;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;  // kg, > 0
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0.0f;             // linear damping, 0..1 per second
  float angularDrag = 0.05f;     // angular damping, 0..1 per second
  glm::vec3 centerOfMass{0.0f};  // in the object's local space

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocityWS);
  glm::vec3 angularVelocity() const;  // radians per second, world space
  void SetAngularVelocity(const glm::vec3& radiansPerSecondWS);
  // A force (N) applied over the next step, at the centre of mass or at a world point.
  void AddForce(const glm::vec3& forceWS);
  void AddForceAtPosition(const glm::vec3& forceWS, const glm::vec3& pointWS);
  void AddTorque(const glm::vec3& torqueWS);
  // Kinematic bodies: where to be after the next step (the Transform follows at once).
  void MovePosition(const glm::vec3& positionWS);
  void MoveRotation(const glm::quat& rotationWS);
  void Sleep();
  void WakeUp();
  bool isSleeping() const;
  void ApplySettings();

  // For platform code (the vehicle): Bullet's body, null when not in a world. Its frame sits at the
  // centre of mass.
  btRigidBody* bullet() const { return body_.get(); }
  PhysicsWorld* world() const { return world_; }
  // Places the Transform where Bullet's body is (after platform code set the body directly), so the
  // next step does not move the body back to the old Transform.
  void AcceptPhysicsPose();
  // The collider of compound part `index` (the first part when out of range; null without parts).
  Collider* partCollider(int index) const;
  const std::vector<Collider*>& parts() const { return children_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> children_;  // compound child i is children_[i]
  bool shapeDirty_ = true;
  glm::vec3 comUsed_{0.0f};
  glm::vec3 lastPosition_{0.0f};
  glm::quat lastRotation_ = glm::identity<glm::quat>();
  std::optional<glm::vec3> movePosition_;
  std::optional<glm::quat> moveRotation_;
  int layer_ = 0;
};

}  // namespace platform::physics
