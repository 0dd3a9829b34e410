#pragma once
// MinimapArea: the rectangle of the map the minimap camera may show and the height it hovers at, in
// world metres. The minimap behaviours hold one each; a scene whose map differs sets its own.
// Depends on glm.

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace driving {

struct MinimapArea {
  float minX = -830.0f;
  float maxX = 930.0f;
  float minZ = -160.0f;
  float maxZ = 440.0f;
  float height = 575.0f;

  // The point held inside the rectangle, at the minimap's height.
  glm::vec3 Clamp(glm::vec3 p) const { return {glm::clamp(p.x, minX, maxX), height, glm::clamp(p.z, minZ, maxZ)}; }
};

}  // namespace driving
