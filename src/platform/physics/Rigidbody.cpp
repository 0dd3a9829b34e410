// Rigidbody: the component side of a Bullet rigid body; the world builds and steps it.
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform::physics {

using namespace bridge;

// Forwards the component's lifecycle to the scene's PhysicsWorld, and velocity, force and sleep
// calls straight to Bullet's body. While body_ is null, getters return zero and setters drop the
// call instead of queuing it. Velocities and forces are also ignored for kinematic bodies, which
// are driven by stored move targets.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (world_ != nullptr) world_->RemoveBody(*this, false);
}

void Rigidbody::OnEnable() {
  // With no PhysicsSystem on the engine the body joins no world, so body_ stays null.
  if (auto* system = PhysicsSystem::Of(engine())) system->WorldFor(scene()).AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_ != nullptr) world_->RemoveBody(*this, true);
}

void Rigidbody::OnDestroy() {
  if (world_ != nullptr) world_->RemoveBody(*this, true);
}

Collider* Rigidbody::partCollider(int index) const {
  if (children_.empty()) return nullptr;
  if (index < 0 || index >= static_cast<int>(children_.size())) return children_.front();
  return children_[static_cast<std::size_t>(index)];
}

glm::vec3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : glm::vec3(0.0f); }

void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (!body_ || isKinematic) return;
  body_->setLinearVelocity(ToBt(v));
  // Bullet does not integrate a sleeping body, so without waking it the new velocity would have no
  // effect.
  body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return body_ ? ToGlm(body_->getAngularVelocity()) : glm::vec3(0.0f); }

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  if (!body_ || isKinematic) return;
  body_->setAngularVelocity(ToBt(w));
  body_->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& f) {
  if (!body_ || isKinematic) return;
  body_->applyCentralForce(ToBt(f));
  body_->activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& f, const glm::vec3& pointWS) {
  if (!body_ || isKinematic) return;
  // Bullet wants the lever arm from the centre of mass in world axes: centre (0,1,0) and point
  // (1,1,0) give (1,0,0), so force (0,10,0) adds torque (0,0,10).
  body_->applyForce(ToBt(f), ToBt(pointWS) - body_->getCenterOfMassPosition());
  body_->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& t) {
  if (!body_ || isKinematic) return;
  body_->applyTorque(ToBt(t));
  body_->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& p) {
  if (!isKinematic) {
    transform().SetPosition(p);
    return;
  }
  // Only stored here; a later call before the target is consumed replaces it.
  movePosition_ = p;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
  if (!isKinematic) {
    transform().SetRotation(q);
    return;
  }
  moveRotation_ = q;
}

void Rigidbody::Sleep() {
  if (!body_ || isKinematic) return;
  // Cleared first, or the body would resume its old motion on waking.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (body_) body_->activate(true);
}

bool Rigidbody::isSleeping() const { return body_ && !body_->isActive(); }

void Rigidbody::ApplySettings() {
  if (world_ != nullptr) world_->ApplyBodySettings(*this);
}

}  // namespace platform::physics

namespace platform::physics {

void Rigidbody::AcceptPhysicsPose() {
  if (!body_) return;
  // The same conversion as the world's write-back after a step.
  const btTransform& pose = body_->getWorldTransform();
  const glm::quat rot = ToGlm(pose.getRotation());
  // Bullet's origin is the centre of mass, so the rotated offset is taken off: origin (0,5,0),
  // offset (0,1,0) and 90° about z give (1,5,0). comUsed_ is used because centerOfMass may have
  // been edited since.
  const glm::vec3 pos = ToGlm(pose.getOrigin()) - rot * comUsed_;
  Transform& t = object().transform();
  t.SetPositionAndRotation(pos, rot);
  // Read back from the Transform, so rounding in its setters cannot pass for a move.
  lastPosition_ = t.position();
  lastRotation_ = t.rotation();
}

}  // namespace platform::physics
