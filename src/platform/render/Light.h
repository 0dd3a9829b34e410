#pragma once
// Light: the sun. A directional light shining along its object's forward axis; the first live one in
// the active scene (then the persistent one) lights the view and casts the shadow map. Lamps that
// light a patch of the world (headlights) are SpotLights.
// Depends on RenderComponent, glm.

#include <glm/vec3.hpp>

#include "platform/render/RenderComponent.h"

namespace platform::render {

class Light : public RenderComponent {
 public:
  Light() : RenderComponent(RenderKind::Light) {}
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
  bool shadows = true;
  // 1 = shadowed areas get only ambient light; lower lets some sun through, so shadows stay soft.
  float shadowStrength = 0.75f;
};

}  // namespace platform::render
