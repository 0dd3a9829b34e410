// Collider: joins and leaves the scene's physics world with its live state.
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Collider::Collider() = default;

Collider::~Collider() {
  // No exit events from here: handlers would be given a collider that is already being destroyed.
  if (world_ != nullptr) world_->RemoveCollider(*this, false);
}

void Collider::OnEnable() {
  // Without a physics module the collider stays out of any world until PhysicsSystem::Install
  // adopts it.
  if (auto* system = physics::PhysicsSystem::Of(engine())) system->WorldFor(scene()).AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_ != nullptr) world_->RemoveCollider(*this, true);
}

void Collider::OnDestroy() {
  // After OnDisable has run, `world_` is already null and this does nothing.
  if (world_ != nullptr) world_->RemoveCollider(*this, true);
}

void Collider::Rebuild() {
  if (world_ != nullptr) world_->RebuildCollider(*this);
}

}  // namespace platform
