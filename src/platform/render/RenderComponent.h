#pragma once
// RenderComponent: the base of everything the renderer draws or reads (mesh renderers, lines,
// billboards, particles, cameras, the sun, spot lights, the lighting settings). While live it is listed in its
// scene's RenderWorld, so the renderer walks those lists and never the scene. Depends on core.

#include <cstdint>

#include "platform/core/Component.h"

namespace platform::render {

class RenderWorld;

enum class RenderKind : std::uint8_t { Mesh, Line, Billboard, Particles, Camera, Light, Spot, Settings };
inline constexpr int kRenderKindCount = 8;

class RenderComponent : public Component {
 public:
  ~RenderComponent() override;
  RenderKind renderKind() const { return kind_; }
  // The world listing it (null while not live, or when no render system is installed).
  RenderWorld* renderWorld() const { return world_; }

 protected:
  explicit RenderComponent(RenderKind kind) : kind_(kind) {}
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class RenderWorld;
  RenderKind kind_;
  RenderWorld* world_ = nullptr;
  std::uint32_t slot_ = 0;  // index in the world's list of its kind
};

}  // namespace platform::render
