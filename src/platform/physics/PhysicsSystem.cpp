// PhysicsSystem: the per-scene worlds, the layer matrix and the frame's ray-cast count.
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics {

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(&engine) { matrix_.fill(kAllLayers); }

PhysicsSystem::~PhysicsSystem() {
  // Worlds go in reverse order of creation.
  while (!worlds_.empty()) worlds_.pop_back();
}

PhysicsSystem& PhysicsSystem::Install(Engine& engine) {
  // A second call returns the system already in place, with its worlds and layer matrix untouched.
  if (PhysicsSystem* existing = Of(engine)) return *existing;
  auto system = std::make_unique<PhysicsSystem>(engine);
  PhysicsSystem& ref = *system;
  engine.modules().physics = std::move(system);
  // AdoptLive skips whatever already has a world, so walking the same scene twice does no harm.
  for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()}) ref.AdoptLive(*scene);
  return ref;
}

PhysicsSystem* PhysicsSystem::Of(Engine& engine) {
  // Null both when no module is installed and when the installed one is of another type.
  return dynamic_cast<PhysicsSystem*>(engine.modules().physics.get());
}

PhysicsWorld& PhysicsSystem::WorldFor(Scene& scene) {
  if (PhysicsWorld* w = FindWorld(scene)) return *w;
  worlds_.emplace_back(&scene, std::make_unique<PhysicsWorld>(*this, scene));
  return *worlds_.back().second;
}

PhysicsWorld* PhysicsSystem::FindWorld(const Scene& scene) const {
  for (const auto& [s, w] : worlds_)
    if (s == &scene) return w.get();
  return nullptr;
}

void PhysicsSystem::FixedStep(Scene& scene, float dt) {
  if (PhysicsWorld* w = FindWorld(scene)) w->Step(dt);
}

void PhysicsSystem::OnSceneUnloading(Scene& scene) {
  auto it = std::find_if(worlds_.begin(), worlds_.end(), [&](const auto& e) { return e.first == &scene; });
  if (it == worlds_.end()) return;
  PhysicsWorld& world = *it->second;
  // Objects that survive the unload leave quietly; they join the persistent scene's world once they
  // have moved there (OnSceneActivated).
  for (const auto& object : scene.objects()) {
    // The root decides: a child of a persistent root survives the unload too. Bodies are released
    // before colliders on each object, because releasing a body places its active parts in this
    // world again as colliders of their own.
    if (!object->transform().root().object().isPersistent()) continue;
    for (Rigidbody* b : object->GetComponents<Rigidbody>()) world.Release(*b);
    for (Collider* c : object->GetComponents<Collider>()) world.Release(*c);
  }
  worlds_.erase(it);
}

// The activated scene is not walked. Only the persistent scene is, for the components that
// OnSceneUnloading released and that now live there without a world.
void PhysicsSystem::OnSceneActivated(Scene& /*scene*/) { AdoptLive(engine_->persistentScene()); }

void PhysicsSystem::AdoptLive(Scene& scene) {
  // Bodies first, so their colliders become their parts.
  for (const auto& object : scene.objects())
    for (Rigidbody* b : object->GetComponents<Rigidbody>())
      if (b->isActiveAndEnabled() && b->world() == nullptr) WorldFor(scene).AddBody(*b);
  for (const auto& object : scene.objects())
    for (Collider* c : object->GetComponents<Collider>())
      if (c->isActiveAndEnabled() && !c->isInWorld()) WorldFor(scene).AddCollider(*c);
}

void PhysicsSystem::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    engine_->log().Warn("physics", "SetLayersCollide({}, {}): layers are 0..31; nothing changed", a, b);
    return;
  }
  // Both rows change so that the matrix stays symmetric. SetLayersCollide(3, 5, false) clears bit
  // 5 (value 32) in row 3 and bit 3 (value 8) in row 5.
  const std::uint32_t bitA = 1u << a, bitB = 1u << b;
  if (collide) {
    matrix_[a] |= bitB;
    matrix_[b] |= bitA;
  } else {
    matrix_[a] &= ~bitB;
    matrix_[b] &= ~bitA;
  }
  // Bullet keeps the masks given when an object was added, so existing worlds must add their
  // objects again.
  for (auto& [s, w] : worlds_) w->RefreshFilters();
}

bool PhysicsSystem::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (matrix_[a] & (1u << b)) != 0;
}

std::uint32_t PhysicsSystem::layerMask(int layer) const {
  // An invalid layer gets the full mask here, while LayersCollide answers false for it.
  return (layer >= 0 && layer < kLayerCount) ? matrix_[layer] : kAllLayers;
}

void PhysicsSystem::CountRayCast() {
  // The first cast of a new frame resets the counter; nothing runs at the frame's start.
  if (countedFrame_ != engine_->time().frameCount()) {
    countedFrame_ = engine_->time().frameCount();
    rayCastsThisFrame_ = 0;
  }
  ++rayCastsThisFrame_;
  ++rayCastsTotal_;
}

int PhysicsSystem::rayCastsThisFrame() const {
  // With 7 casts in frame 100 and none yet in 101, the stored 7 is stale and the answer is 0.
  return countedFrame_ == engine_->time().frameCount() ? rayCastsThisFrame_ : 0;
}

}  // namespace platform::physics
