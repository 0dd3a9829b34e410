#pragma once
// PhysicsWorld: the simulation of one scene — its colliders, bodies and the vehicle actions — run
// in fixed steps by the PhysicsSystem, which owns one world per loaded scene (created on first use,
// destroyed when the scene unloads). After each step it works out trigger enter/exit and collision
// enter by comparing the touching pairs with the previous step's, and delivers them to the behaviours
// of both objects (and of the Rigidbody's object when a collider sits on a child). Ray casts see every
// collider except triggers. Bullet stays out of this header: bullet() hands its world to platform code.
// Depends on core, physics components and glm.

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace platform {
class Behaviour;
class Engine;
class Scene;
}  // namespace platform

namespace platform::physics {

class PhysicsSystem;
class Rigidbody;

constexpr std::uint32_t kAllLayers = 0xffffffffu;

class PhysicsWorld {
 public:
  PhysicsWorld(PhysicsSystem& system, Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The scene's world (installing the PhysicsSystem into its engine if there is none yet).
  static PhysicsWorld& For(Scene& scene);

  // The nearest non-trigger collider on the ray within maxDistance whose object's layer is in
  // layerMask. Counted in rayCastsThisFrame / rayCastsTotal.
  std::optional<RaycastHit> RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    std::uint32_t layerMask = kAllLayers);
  // Ray casts of this engine frame (all scenes' worlds share the count) and since the world began.
  int rayCastsThisFrame() const;
  std::int64_t rayCastsTotal() const { return rayCastsTotal_; }

  // One fixed step: sync from Transforms, simulate dt, write poses back, deliver events.
  void Step(float dt);
  std::int64_t stepCount() const { return stepCount_; }

  // Called before each step (inputs to forces) and after it (visuals), in registration order.
  // Returns an id for RemoveStepHooks.
  int AddStepHooks(std::function<void(float)> before, std::function<void(float)> after);
  void RemoveStepHooks(int id);

  btDiscreteDynamicsWorld& bullet();
  Scene& scene() const { return *scene_; }
  PhysicsSystem& system() const { return *system_; }
  std::size_t colliderCount() const { return standalone_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }

  // Layer matrix changed: re-filters everything.
  void RefreshFilters();
  // A persistent object's components leave this world (its scene is unloading) without events.
  void Release(Collider& collider);
  void Release(Rigidbody& body);

 private:
  friend class platform::Collider;
  friend class Rigidbody;
  friend class PhysicsSystem;
  struct Impl;
  struct PairKey {
    const Collider* a;
    const Collider* b;
    auto operator<=>(const PairKey&) const = default;
  };
  struct PairState {
    Ref<Collider> a, b;
    bool trigger = false;
    std::int64_t seenStep = 0;
  };

  // Component lifecycle.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider, bool withEvents);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body, bool withEvents);
  void RebuildCollider(Collider& collider);
  void ApplyBodySettings(Rigidbody& body);

  void PlaceCollider(Collider& collider);
  void UnplaceCollider(Collider& collider);
  void MakeStandalone(Collider& collider);
  void RebuildBodyShape(Rigidbody& body);
  void FlushDirtyBodies();
  void FlushPending();
  void SyncFromTransforms(float dt);
  void WriteBackPoses();
  void CollectEvents();
  void DeliverEvents();
  void DropPairsOf(const Collider& collider, bool withEvents);
  void CountRayCast();
  std::uint32_t filterMaskFor(int layer) const;

  PhysicsSystem* system_;
  Scene* scene_;
  std::unique_ptr<Impl> impl_;
  std::vector<Collider*> standalone_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Rigidbody*> dirtyBodies_;
  std::vector<Collider*> pendingColliders_;  // joined, shape not built yet
  std::map<PairKey, PairState> pairs_;
  struct PendingEvent {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
    Ref<Collider> self, other;
    glm::vec3 point{0.0f}, normal{0.0f};  // normal from other towards self
    float relativeSpeed = 0;
  };
  std::vector<PendingEvent> events_;
  struct Hooks {
    int id;
    std::function<void(float)> before, after;
  };
  std::vector<Hooks> hooks_;
  int nextHookId_ = 1;
  std::int64_t stepCount_ = 0;
  std::int64_t rayCastsTotal_ = 0;
  bool stepping_ = false;
};

// Shortcuts for behaviours: a ray cast in the world of the behaviour's scene / the active scene.
std::optional<RaycastHit> RayCast(const Behaviour& from, const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance, std::uint32_t layerMask = kAllLayers);
std::optional<RaycastHit> RayCast(Engine& engine, const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance, std::uint32_t layerMask = kAllLayers);

}  // namespace platform::physics
