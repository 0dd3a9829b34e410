// Frustum: plane extraction (Gribb & Hartmann) and the box test.

#include "platform/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace platform::render {

Frustum Frustum::FromMatrix(const glm::mat4& viewProjection) {
  const glm::mat4 m = glm::transpose(viewProjection);  // rows of the matrix as columns
  Frustum f;
  f.planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (glm::vec4& p : f.planes_) {
    const float len = glm::length(glm::vec3(p));
    if (len > 1e-12f) p /= len;
  }
  return f;
}

bool Frustum::Intersects(const Bounds& box) const {
  if (box.empty()) return false;
  for (const glm::vec4& p : planes_) {
    // The corner farthest along the plane normal.
    const glm::vec3 corner(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                           p.z >= 0 ? box.max.z : box.min.z);
    if (glm::dot(glm::vec3(p), corner) + p.w < 0.0f) return false;
  }
  return true;
}

CullResult Frustum::Classify(const Bounds& box, const glm::vec3& eyeWS, float cullDistance) const {
  if (box.empty()) return CullResult::OutsideFrustum;
  if (cullDistance > 0.0f && box.DistanceTo(eyeWS) > cullDistance) return CullResult::TooFar;
  return Intersects(box) ? CullResult::Visible : CullResult::OutsideFrustum;
}

}  // namespace platform::render
