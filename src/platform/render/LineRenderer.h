#pragma once
// LineRenderer: an unlit polyline (route line, skid marks, guides) drawn as a ribbon that turns to face
// the camera, its width and colour running from start to end. Depends on RenderComponent, glm.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

#include "platform/render/RenderComponent.h"

namespace platform::render {

class LineRenderer : public RenderComponent {
 public:
  LineRenderer() : RenderComponent(RenderKind::Line) {}
  std::vector<glm::vec3> points;  // world space, or local to the object when !useWorldSpace
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};
  // Metres each point is moved towards the camera, so a line lying on a surface (a route on the
  // road seen from above) is never lost in it.
  float towardsCamera = 0.0f;
};

}  // namespace platform::render
