#pragma once
// Frustum: the six planes of a view volume, and the culling decision the back end makes for every
// renderer (pure, no GL, so tests check it as a table). Depends on glm and Bounds.

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <array>

#include "platform/render/Bounds.h"

namespace platform::render {

enum class CullResult { Visible, OutsideFrustum, TooFar };

class Frustum {
 public:
  // Planes of a GL clip-space matrix (projection * view; z in -1..1). Normals point inward.
  static Frustum FromMatrix(const glm::mat4& viewProjection);

  // False only when the box is certainly outside (boxes near a corner may pass: conservative).
  bool Intersects(const Bounds& box) const;

  // Whether a renderer with world bounds `box` is drawn by a camera at `eyeWS` with this frustum:
  // outside the frustum, or its nearest point farther than `cullDistance` (0 = no distance limit).
  // An empty box has nothing to draw and reads as outside.
  CullResult Classify(const Bounds& box, const glm::vec3& eyeWS, float cullDistance) const;

  const std::array<glm::vec4, 6>& planes() const { return planes_; }

 private:
  std::array<glm::vec4, 6> planes_{};  // xyz normal, w distance: inside when dot(n, p) + w >= 0
};

}  // namespace platform::render
