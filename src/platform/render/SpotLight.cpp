// SpotLight: which boxes a cone may light.

#include "platform/render/SpotLight.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace platform::render {

bool SpotMayReach(const glm::vec3& apexWS, const glm::vec3& axisWS, float range, float outerDegrees, const Bounds& b) {
  if (b.empty() || range <= 0.0f || b.DistanceTo(apexWS) >= range) return false;
  // The box's bounding sphere against the cone: the sphere is outside when its centre lies farther
  // than its radius beyond the cone's side (measured at right angles to it), or behind the apex.
  const float radius = glm::length(b.extents());
  const glm::vec3 toCentre = b.center() - apexWS;
  const float along = glm::dot(toCentre, axisWS);
  if (along < -radius) return false;
  const float across = std::sqrt(std::max(0.0f, glm::dot(toCentre, toCentre) - along * along));
  const float half = glm::radians(std::clamp(outerDegrees, 0.0f, 89.0f));
  return std::cos(half) * across - std::sin(half) * along <= radius;
}

}  // namespace platform::render
