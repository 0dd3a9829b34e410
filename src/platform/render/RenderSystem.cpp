// RenderSystem: the per-scene render worlds, the particle step and the hand-off to the back end.

#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace platform::render {

// Keeps one RenderWorld per scene, found by the scene's address, and passes drawing to an optional
// back end. Components enter through WorldFor when enabled, while Install adopts those already
// live. Advance only looks worlds up, so a scene that never listed a component costs nothing. On
// unload, survivors move to the persistent world before the old world is destroyed.
RenderSystem::~RenderSystem() {
  // The back end goes first: it may still hold GL objects of meshes the worlds list.
  backend_.reset();
  while (!worlds_.empty()) worlds_.pop_back();
}

RenderSystem& RenderSystem::Install(Engine& engine) {
  if (RenderSystem* existing = Of(engine)) return *existing;
  auto system = std::make_unique<RenderSystem>(engine);
  // Taken before the move below leaves `system` null; the object itself stays at the same address.
  RenderSystem& ref = *system;
  engine.modules().render = std::move(system);
  for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()}) ref.AdoptLive(*scene);
  return ref;
}

RenderSystem* RenderSystem::Of(Engine& engine) { return dynamic_cast<RenderSystem*>(engine.modules().render.get()); }

void RenderSystem::SetQualityLevel(int level, bool applyExpensiveChanges) {
  if (level < 0 || level >= kQualityLevelCount) {
    const int clamped = std::clamp(level, 0, kQualityLevelCount - 1);
    engine_->log().Warn("render", "quality level {} does not exist; using {}", level, clamped);
    level = clamped;
  }
  RenderQuality next = kQualityLevels[static_cast<std::size_t>(level)];
  // Going from level 3 to 5 this way keeps the 1024 shadow map but takes the 1.25 distance scales,
  // so `quality_` can differ from the table entry for `qualityLevel_`.
  if (!applyExpensiveChanges) {
    next.shadowMapSize = quality_.shadowMapSize;
    next.antiAliasing = quality_.antiAliasing;
  }
  qualityLevel_ = level;
  quality_ = next;
  if (backend_) backend_->ApplyQuality(quality_);
}

RenderWorld& RenderSystem::WorldFor(Scene& scene) {
  if (RenderWorld* w = FindWorld(scene)) return *w;
  // Worlds are held by pointer so that growth of the list leaves their addresses, and each
  // component's `world_`, valid.
  worlds_.emplace_back(&scene, std::make_unique<RenderWorld>(scene));
  return *worlds_.back().second;
}

RenderWorld* RenderSystem::FindWorld(const Scene& scene) const {
  for (const auto& [s, w] : worlds_)
    if (s == &scene) return w.get();
  return nullptr;
}

void RenderSystem::AdoptLive(Scene& scene) {
  for (const auto& object : scene.objects())
    for (RenderComponent* c : object->GetComponents<RenderComponent>())
      if (c->isActiveAndEnabled()) WorldFor(scene).Add(*c);
}

void RenderSystem::Advance(Engine& engine) {
  const float dt = engine.time().deltaTime(), unscaled = engine.time().unscaledDeltaTime();
  for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()}) {
    RenderWorld* world = FindWorld(*scene);
    if (world == nullptr) continue;
    for (ParticleSystem* ps : world->All<ParticleSystem>()) ps->Simulate(ps->useUnscaledTime ? unscaled : dt);
  }
}

void RenderSystem::Draw(Engine& engine) {
  if (backend_) backend_->Draw(engine);
}

void RenderSystem::OnSceneUnloading(Scene& scene) {
  auto it = std::find_if(worlds_.begin(), worlds_.end(), [&](const auto& e) { return e.first == &scene; });
  if (it == worlds_.end()) return;
  // What survives the unload keeps being drawn, from the persistent scene's world, in the same order.
  RenderWorld* persistent = nullptr;
  // Everything returns a copy, which matters because Add takes each survivor out of this world
  // during the loop. `it` is read only once, before WorldFor can invalidate it.
  for (RenderComponent* c : it->second->Everything()) {
    if (!c->object().transform().root().object().isPersistent()) continue;
    if (persistent == nullptr) persistent = &WorldFor(engine_->persistentScene());
    persistent->Add(*c);
  }
  // WorldFor may have grown the list: find the unloading world again.
  std::erase_if(worlds_, [&](const auto& e) { return e.first == &scene; });
}

}  // namespace platform::render
