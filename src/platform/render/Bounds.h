#pragma once
// Bounds: an axis-aligned box (min/max corners) used for mesh extents and culling. Depends on glm.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::render {

struct Bounds {
  // An empty box (min > max) grows to the first point encapsulated.
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};

  static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return Bounds{lo, hi}; }
  static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
    return Bounds{center - size * 0.5f, center + size * 0.5f};
  }

  bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }

  void Encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Encapsulate(const Bounds& b) {
    if (b.empty()) return;
    Encapsulate(b.min);
    Encapsulate(b.max);
  }
  // The box around this box after `m` (a box stays a box: rotated boxes grow to fit).
  Bounds Transformed(const glm::mat4& m) const {
    if (empty()) return *this;
    const glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
    const glm::vec3 e = extents();
    glm::vec3 r(0.0f);
    for (int axis = 0; axis < 3; ++axis)
      for (int row = 0; row < 3; ++row) r[row] += std::abs(m[axis][row]) * e[axis];
    return Bounds{c - r, c + r};
  }
  // Distance from `p` to the nearest point of the box (0 inside).
  float DistanceTo(const glm::vec3& p) const {
    const glm::vec3 nearest = glm::clamp(p, min, max);
    const glm::vec3 d = p - nearest;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  }
};

}  // namespace platform::render
