#pragma once
// PhysicsSystem: the engine's physics module (frame step 2). Owns one PhysicsWorld per loaded scene
// and the layer collision matrix (SceneObject::layer() 0..31; every pair collides by default). A
// world is made on first use and destroyed when its scene unloads; persistent objects' colliders and
// bodies move into the persistent scene's world. Depends on core and PhysicsWorld.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Modules.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform::physics {

class PhysicsSystem : public PhysicsModule {
 public:
  static constexpr int kLayerCount = 32;

  PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;

  // Creates the system as the engine's physics module (picking up live colliders) and returns it.
  static PhysicsSystem& Install(Engine& engine);
  static PhysicsSystem* Of(Engine& engine);

  void FixedStep(Scene& scene, float dt) override;
  void OnSceneUnloading(Scene& scene) override;
  void OnSceneActivated(Scene& scene) override;

  // The scene's world, made on first use / null when there is none yet.
  PhysicsWorld& WorldFor(Scene& scene);
  PhysicsWorld* FindWorld(const Scene& scene) const;

  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  std::uint32_t layerMask(int layer) const;

  // Ray casts in this engine frame, over all worlds.
  int rayCastsThisFrame() const;
  std::int64_t rayCastsTotal() const { return rayCastsTotal_; }
  Engine& engine() const { return *engine_; }

 private:
  friend class PhysicsWorld;
  void CountRayCast();
  // Registers the live colliders and bodies of the scene that are not in a world yet.
  void AdoptLive(Scene& scene);

  Engine* engine_;
  std::vector<std::pair<const Scene*, std::unique_ptr<PhysicsWorld>>> worlds_;
  std::array<std::uint32_t, kLayerCount> matrix_;
  std::int64_t countedFrame_ = -1;
  int rayCastsThisFrame_ = 0;
  std::int64_t rayCastsTotal_ = 0;
};

}  // namespace platform::physics
