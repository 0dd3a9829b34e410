#pragma once
// RenderSystem: the engine's render module, installed headless too. It keeps one RenderWorld per
// loaded scene (made on first use, dropped when its scene unloads; the live components of objects
// that survive a scene load move into the persistent scene's world). Each frame it steps the
// particle systems after the animations (frame step 5), so headless runs advance them too, and at
// step 8 hands the frame to its drawing back end, if it has one (GlRenderer with a window).
// Depends on core and the render components; no GL.

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Modules.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderWorld.h"

namespace platform::render {

// What draws the frame from the render worlds (the GL renderer; none when headless).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(Engine& engine) = 0;
  // The options of a new quality level, from the next frame.
  virtual void ApplyQuality(const RenderQuality& /*quality*/) {}
};

class RenderSystem final : public RenderModule {
 public:
  explicit RenderSystem(Engine& engine) : engine_(&engine) {}
  ~RenderSystem() override;

  // Creates the system as the engine's render module (picking up the live render components) and
  // returns it; an installed one is kept and returned.
  static RenderSystem& Install(Engine& engine);
  static RenderSystem* Of(Engine& engine);

  // The scene's world, made on first use / null when there is none yet.
  RenderWorld& WorldFor(Scene& scene);
  RenderWorld* FindWorld(const Scene& scene) const;

  // Draws each frame (owned); null draws nothing.
  void SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
  RenderBackend* backend() const { return backend_.get(); }

  // The engine's quality level, 0..kQualityLevelCount - 1 (out of range is clamped and logged): the
  // level's options go to the back end. Without applyExpensiveChanges the shadow map size and the
  // anti-aliasing stay as they are (they rebuild render targets). Headless, only kept.
  void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  int qualityLevel() const { return qualityLevel_; }
  // The options in force from the level changes (the normal look until one is set).
  const RenderQuality& quality() const { return quality_; }

  void Advance(Engine& engine) override;
  void Draw(Engine& engine) override;
  void OnSceneUnloading(Scene& scene) override;

 private:
  void AdoptLive(Scene& scene);

  Engine* engine_;
  std::vector<std::pair<const Scene*, std::unique_ptr<RenderWorld>>> worlds_;
  std::unique_ptr<RenderBackend> backend_;
  int qualityLevel_ = kDefaultQualityLevel;
  RenderQuality quality_ = kQualityLevels[kDefaultQualityLevel];
};

}  // namespace platform::render
