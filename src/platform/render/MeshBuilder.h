#pragma once
// MeshBuilder: generated meshes (box, plane/grid, cylinder, wheel, sphere) and the merging of many
// meshes with transforms into one, for static geometry drawn in few calls. Pure CPU, no GL.
// All shapes are centred on their origin, have unit normals, uvs, bounds and the Mesh winding.

#include <glm/mat4x4.hpp>

#include <span>

#include "platform/render/Mesh.h"

namespace platform::render {

// One piece of a merge: a mesh placed by `transform`, its vertex colours multiplied by `color`, its
// triangles put in submesh `submesh` of the result (a multi-submesh part fills `submesh`, `submesh`+1...).
struct MeshPart {
  const Mesh* mesh = nullptr;
  glm::mat4 transform{1.0f};
  glm::vec4 color{1.0f};
  int submesh = 0;
};

class MeshBuilder {
 public:
  // Box of `size` (full edge lengths); 24 vertices so each face has flat normals.
  static MeshRef Box(const glm::vec3& size);
  // Flat grid in the XZ plane facing +Y, `segments` cells per side; uvs repeat `uvRepeat` times.
  static MeshRef Plane(const glm::vec2& size, glm::ivec2 segments = {1, 1}, glm::vec2 uvRepeat = {1, 1});
  // Upright cylinder (axis Y) with capped ends.
  static MeshRef Cylinder(float radius, float height, int segments = 24);
  // A cylinder lying along X: a wheel of `radius` and tyre `width` that rolls about X.
  static MeshRef Wheel(float radius, float width, int segments = 24);
  static MeshRef Sphere(float radius, int segments = 24, int rings = 12);

  // A copy of `mesh` moved by `transform` (normals follow; a mirroring transform keeps faces outward).
  static MeshRef Transformed(const Mesh& mesh, const glm::mat4& transform);
  // One mesh of all parts. Parts without a mesh or with a broken one are skipped.
  static MeshRef Merge(std::span<const MeshPart> parts);
};

}  // namespace platform::render
