// Camera: view and projection matrices.

#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "platform/core/Transform.h"

namespace platform::render {

glm::mat4 Camera::ViewMatrixFor(const glm::mat4& cameraToWorld) {
  // Drop scale so a scaled parent does not squash the picture.
  glm::mat4 pose(1.0f);
  // Each basis column keeps its direction and loses its length; the translation column is copied
  // unchanged on the next line.
  for (int i = 0; i < 3; ++i) pose[i] = glm::vec4(glm::normalize(glm::vec3(cameraToWorld[i])), 0.0f);
  pose[3] = cameraToWorld[3];
  const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  // The inverse takes world points into the camera's own axes (z forward), then the flip negates
  // z: a point 5 m ahead has local z 5 and ends at -5.
  return flipZ * glm::inverse(pose);
}

glm::mat4 Camera::ViewMatrix() const { return ViewMatrixFor(transform().localToWorld()); }

glm::mat4 Camera::ProjectionMatrix(float aspect, float farScale) const {
  const float a = aspect > 1e-6f ? aspect : 1.0f;
  const float n = std::max(1e-4f, nearClip);
  // The far plane always stays beyond the near one, or the depth terms would divide by zero: near
  // 0.3 and scale 0 give 0.3003.
  const float f = std::max(n * 1.001f, farClip * std::max(0.0f, ReachScale(farScale)));
  if (projection == Projection::Orthographic) {
    const float h = std::max(1e-4f, orthographicSize);
    return glm::orthoRH_NO(-h * a, h * a, -h, h, n, f);
  }
  return glm::perspectiveRH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), a, n, f);
}

}  // namespace platform::render
