#pragma once
// Mesh: CPU-side triangle geometry shared by renderers (std::shared_ptr). The drawing back end keeps a
// GPU copy keyed by the mesh and refreshes it when `revision` changes. Works without GL. Depends on glm.
//
// Winding: in the left-handed world, a front face's cross(b - a, c - a) points along its outward
// normal (the vertices run clockwise seen from the front). The generators in MeshBuilder follow it.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Bounds.h"

namespace platform::render {

// A range of `indices` drawn with one material.
struct SubMesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class Mesh {
 public:
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // empty or one per position
  std::vector<glm::vec2> uvs;      // empty or one per position
  std::vector<glm::vec4> colors;   // empty (white) or one per position, multiplied with the material
  std::vector<std::uint32_t> indices;
  // Empty: the whole index list is one submesh.
  std::vector<SubMesh> submeshes;
  Bounds bounds;
  // Bump after editing (MarkChanged) so the GPU copy is rebuilt.
  std::uint64_t revision = 1;

  void MarkChanged() { ++revision; }
  void RecalculateBounds();
  // Smooth normals: area-weighted face normals summed per vertex (shared vertices blend).
  void RecalculateNormals();

  std::size_t triangleCount() const { return indices.size() / 3; }
  int submeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
  SubMesh submesh(int i) const;

  // Empty when the mesh can be drawn; otherwise why not (attribute counts, index out of range...).
  std::string Problem() const;
};
using MeshRef = std::shared_ptr<Mesh>;

}  // namespace platform::render
