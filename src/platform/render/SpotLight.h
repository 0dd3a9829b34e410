#pragma once
// SpotLight: a cone of light from its object's position along its forward axis (a headlight, a street
// lamp). Full strength inside `innerAngle`, fading smoothly to nothing at `outerAngle` (degrees from
// the axis to the edge), and with distance to nothing at `range` metres. It casts no shadow, so it is
// cheap: the renderer lights each view with the kMaxSpotLights live spots nearest its camera, and only
// the objects a cone reaches pay for it. A hidden or disabled spot lights nothing. Depends on
// RenderComponent, Bounds, glm.

#include <glm/vec3.hpp>

#include "platform/render/Bounds.h"
#include "platform/render/RenderComponent.h"

namespace platform::render {

inline constexpr int kMaxSpotLights = 4;

class SpotLight : public RenderComponent {
 public:
  SpotLight() : RenderComponent(RenderKind::Spot) {}
  glm::vec3 color{1.0f, 0.93f, 0.80f};
  // Scales the colour; 0 lights nothing.
  float intensity = 1.0f;
  float range = 25.0f;       // metres
  float innerAngle = 14.0f;  // degrees
  float outerAngle = 30.0f;  // degrees, below 90
};

// Whether a cone from `apexWS` along the unit `axisWS`, `outerDegrees` from its axis to its edge and
// `range` metres long, may light some point of `b`. Errs on the side of yes (the box is taken as
// its bounding sphere), never on the side of no.
bool SpotMayReach(const glm::vec3& apexWS, const glm::vec3& axisWS, float range, float outerDegrees, const Bounds& b);

}  // namespace platform::render
