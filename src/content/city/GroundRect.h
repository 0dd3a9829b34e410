#pragma once
// GroundRect: a rectangle lying on the ground plane (x, z), turned by its own unit axes, and the
// distances between such rectangles, segments and points that the city's layout and its clearance
// rules are written in. A segment is a rectangle of no width; a point one of no size. Pure math on glm.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace content::city {

struct GroundRect {
  glm::vec2 centre{0.0f};
  glm::vec2 axisU{1.0f, 0.0f};  // unit; `half.x` along it
  glm::vec2 axisV{0.0f, 1.0f};  // unit, perpendicular to axisU; `half.y` along it
  glm::vec2 half{0.0f};

  static GroundRect AxisAligned(glm::vec2 lo, glm::vec2 hi) {
    return {(lo + hi) * 0.5f, {1.0f, 0.0f}, {0.0f, 1.0f}, (hi - lo) * 0.5f};
  }
  // The segment a -> b widened by `halfWidth` to each side (no rounded ends).
  static GroundRect Along(glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 d = b - a;
    const float length = glm::length(d);
    const glm::vec2 v = length > 1e-6f ? d / length : glm::vec2(0.0f, 1.0f);
    return {(a + b) * 0.5f, {v.y, -v.x}, v, {halfWidth, length * 0.5f}};
  }

  // (u, v) coordinates of a ground point relative to the centre.
  glm::vec2 Local(glm::vec2 p) const {
    const glm::vec2 d = p - centre;
    return {glm::dot(d, axisU), glm::dot(d, axisV)};
  }
  glm::vec2 World(glm::vec2 local) const { return centre + axisU * local.x + axisV * local.y; }
  bool Contains(glm::vec2 p, float slack = 0.0f) const {
    const glm::vec2 l = Local(p);
    return std::abs(l.x) <= half.x + slack && std::abs(l.y) <= half.y + slack;
  }
  // Distance from a point to the rectangle; 0 inside.
  float DistanceTo(glm::vec2 p) const {
    const glm::vec2 l = Local(p);
    return glm::length(glm::max(glm::abs(l) - half, glm::vec2(0.0f)));
  }
  std::array<glm::vec2, 4> Corners() const {
    return {World({-half.x, -half.y}), World({half.x, -half.y}), World({half.x, half.y}), World({-half.x, half.y})};
  }
  // The axis-aligned extent (min, max) around the rectangle grown by `grow` on every side.
  std::array<glm::vec2, 2> Extent(float grow = 0.0f) const {
    const glm::vec2 e = glm::abs(axisU) * half.x + glm::abs(axisV) * half.y + glm::vec2(grow);
    return {centre - e, centre + e};
  }
};

namespace ground_rect_detail {
inline bool SeparatedAlong(const GroundRect& a, const GroundRect& b, glm::vec2 axis) {
  auto radius = [&](const GroundRect& r) {
    return std::abs(glm::dot(r.axisU, axis)) * r.half.x + std::abs(glm::dot(r.axisV, axis)) * r.half.y;
  };
  return std::abs(glm::dot(b.centre - a.centre, axis)) > radius(a) + radius(b);
}
}  // namespace ground_rect_detail

inline bool Overlap(const GroundRect& a, const GroundRect& b) {
  using ground_rect_detail::SeparatedAlong;
  return !SeparatedAlong(a, b, a.axisU) && !SeparatedAlong(a, b, a.axisV) && !SeparatedAlong(a, b, b.axisU) &&
         !SeparatedAlong(a, b, b.axisV);
}

// Distance between two rectangles (0 when they overlap). For convex shapes apart, the nearest pair
// of points always has a corner of one of them.
inline float Distance(const GroundRect& a, const GroundRect& b) {
  if (Overlap(a, b)) return 0.0f;
  float best = std::numeric_limits<float>::max();
  for (const glm::vec2& c : a.Corners()) best = std::min(best, b.DistanceTo(c));
  for (const glm::vec2& c : b.Corners()) best = std::min(best, a.DistanceTo(c));
  return best;
}

inline float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

}  // namespace content::city
