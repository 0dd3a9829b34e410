// Mesh: bounds, normals and the consistency check the back end runs before uploading.

#include "platform/render/Mesh.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace platform::render {

// Derives bounds and normals from the positions and indices, and checks that the arrays agree with
// each other. Neither derived value follows an edit by itself, so recalculate after moving
// vertices. Neither method bumps `revision` either, so call MarkChanged for the GPU copy to be
// rebuilt.
void Mesh::RecalculateBounds() {
  bounds = Bounds{};
  for (const glm::vec3& p : positions) bounds.Encapsulate(p);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Skipping bad indices lets this run on a mesh that Problem would reject.
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Not normalised: larger faces weigh more.
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    const float len = glm::length(n);
    // A vertex used by no face, or whose faces cancel out, has no direction to normalise and gets
    // straight up.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  }
}

// `i` is not checked: it must be below submeshCount(), and is ignored when there are no submeshes.
SubMesh Mesh::submesh(int i) const {
  if (submeshes.empty()) return SubMesh{0, static_cast<std::uint32_t>(indices.size())};
  return submeshes[static_cast<std::size_t>(i)];
}

std::string Mesh::Problem() const {
  const std::size_t n = positions.size();
  if (!normals.empty() && normals.size() != n) return fmt::format("{} normals for {} positions", normals.size(), n);
  if (!uvs.empty() && uvs.size() != n) return fmt::format("{} uvs for {} positions", uvs.size(), n);
  if (!colors.empty() && colors.size() != n) return fmt::format("{} colours for {} positions", colors.size(), n);
  if (indices.size() % 3 != 0) return fmt::format("{} indices is not a whole number of triangles", indices.size());
  for (std::uint32_t index : indices)
    if (index >= n) return fmt::format("index {} out of range ({} positions)", index, n);
  for (const SubMesh& s : submeshes)
    if (std::uint64_t{s.firstIndex} + s.indexCount > indices.size())
      return fmt::format("submesh [{}, +{}) beyond {} indices", s.firstIndex, s.indexCount, indices.size());
  return {};
}

}  // namespace platform::render
