#pragma once
// What a navigation mesh is baked from: the triangles a car may drive on, the boxes it must keep out
// of, the size of the agent the mesh is made for and the bake's grid. Pure data on glm; its content
// hash names the mesh made from it, so a cached mesh is known to belong to its input.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace platform::nav {

// The largest agent that must fit: the mesh keeps `radius` away from every edge and obstacle, needs
// `height` of clear space over the surface, steps up at most `maxClimb` and climbs slopes up to
// `maxSlopeDegrees`.
struct NavAgentSettings {
  float radius = 0.6f;
  float height = 2.0f;
  float maxClimb = 0.3f;
  float maxSlopeDegrees = 30.0f;
};

// The voxel grid of the bake (metres) and its square tiles. Finer cells follow edges more closely and
// cost more to bake and to query. `threads` 0 uses every hardware thread.
struct NavBakeSettings {
  float cellSize = 0.5f;
  float cellHeight = 0.1f;
  float tileSize = 128.0f;
  int threads = 0;
};

// A box nothing may drive into, standing upright: `halfExtents` along its own x, y, z, turned by
// `yawDegrees` about y (0 keeps its z on world +z, 90 turns it onto +x).
struct NavBox {
  glm::vec3 centreWS{0.0f};
  glm::vec3 halfExtents{0.5f};
  float yawDegrees = 0.0f;
};

struct NavBakeInput {
  // Triangles of the drivable surfaces: three indices into `vertices` each, either winding.
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  // Ground under these is not drivable, however it was given above.
  std::vector<NavBox> obstacles;
  NavAgentSettings agent;
  NavBakeSettings bake;

  // A hash of everything above that shapes the mesh (not the thread count), and of the baker's own
  // version: equal hashes mean the same mesh.
  std::uint64_t ContentHash() const;
};

}  // namespace platform::nav
