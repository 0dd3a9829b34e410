#pragma once
// Shortest forward-only paths of bounded curvature (Dubins curves) between two poses on the ground,
// for the game's driver. Poses are (x, z) with a yaw heading in degrees (0 = +z, 90 = +x), matching
// the engine's transforms; a positive yaw change is a right turn.

#include <vector>

#include <glm/vec2.hpp>

namespace autodrive {

struct GroundPose {
  glm::vec2 xz{};
  float headingDeg = 0.0f;
};

// Unit ground vector of a heading.
glm::vec2 HeadingVector(float headingDeg);
// Heading of a ground direction.
float HeadingOf(glm::vec2 direction);

// The shortest Dubins path from `from` to `to` with turning radius `radius`, sampled every `step`
// metres (both ends included). Its length goes to `*length` when given.
std::vector<glm::vec2> DubinsPath(const GroundPose& from, const GroundPose& to, float radius, float step,
                                  float* length = nullptr);

}  // namespace autodrive
