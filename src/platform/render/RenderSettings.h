#pragma once
// RenderSettings: a scene's lighting environment — hemispheric ambient (sky colour from above, ground
// colour from below), the sky gradient behind everything, linear distance fog and how far shadows
// reach. Put one on any object of a scene; the first live one in the active scene wins, then one in the
// persistent scene, else these defaults. Depends on RenderComponent, glm.

#include <glm/vec3.hpp>

#include "platform/render/RenderComponent.h"

namespace platform::render {

class RenderSettings : public RenderComponent {
 public:
  RenderSettings() : RenderComponent(RenderKind::Settings) {}
  glm::vec3 ambientSkyColor{0.55f, 0.62f, 0.72f};
  glm::vec3 ambientGroundColor{0.30f, 0.28f, 0.25f};
  float ambientIntensity = 1.0f;

  glm::vec3 skyTopColor{0.28f, 0.50f, 0.85f};
  glm::vec3 skyHorizonColor{0.75f, 0.84f, 0.92f};

  bool fog = true;
  glm::vec3 fogColor{0.75f, 0.84f, 0.92f};
  float fogStart = 60.0f;  // metres from the camera
  float fogEnd = 400.0f;

  // Metres from the camera covered by the sun's shadow map; beyond it nothing is shadowed.
  float shadowDistance = 60.0f;
};

}  // namespace platform::render
