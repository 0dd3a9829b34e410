/*
 * Collects generated geometry into one growing Mesh. Boxes go through Append and lathes through
 * the flat Quad, and every piece ends in Vertex, which stamps the current colour on each new
 * vertex, so SetColor must come before the piece it tints. Submeshes are consecutive ranges of the
 * index list, closed by NextSubmesh and lastly by Finish. Finish returns the writer's own mesh
 * rather than a copy, so later writes would still change it.
 */
#include "content/cars/MeshWriter.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace content::cars {

using platform::render::Mesh;
using platform::render::SubMesh;

MeshWriter::MeshWriter(std::string name) : mesh_(std::make_shared<Mesh>()) { mesh_->name = std::move(name); }

std::uint32_t MeshWriter::Vertex(const glm::vec3& p, const glm::vec3& n) {
  mesh_->positions.push_back(p);
  mesh_->normals.push_back(n);
  mesh_->colors.push_back(color_);
  return static_cast<std::uint32_t>(mesh_->positions.size() - 1);
}

// Closes the range written since the last call. A tyre lathe of 10 points and 18 segments writes 9
// * 18 * 2 = 324 triangles, so its range starts at 0 and counts 972 indices.
void MeshWriter::NextSubmesh() {
  const auto end = static_cast<std::uint32_t>(mesh_->indices.size());
  mesh_->submeshes.push_back(SubMesh{submeshStart_, end - submeshStart_});
  submeshStart_ = end;
}

void MeshWriter::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const glm::vec3 cr = glm::cross(b - a, c - a);
  const float len = glm::length(cr);
  // Also keeps the division below from producing NaN normals.
  if (len < 1e-12f) return;  // degenerate: nothing to see
  const glm::vec3 n = cr / len;
  // Corners are not shared between triangles, which gives each face its own flat normal.
  const std::uint32_t ia = Vertex(a, n), ib = Vertex(b, n), ic = Vertex(c, n);
  mesh_->indices.insert(mesh_->indices.end(), {ia, ib, ic});
}

void MeshWriter::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

// Takes a normal per corner for smooth shading; its two triangles share four vertices, and
// collapsed ones are kept.
void MeshWriter::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                      const glm::vec3& na, const glm::vec3& nb, const glm::vec3& nc, const glm::vec3& nd) {
  const std::uint32_t ia = Vertex(a, na), ib = Vertex(b, nb), ic = Vertex(c, nc), id = Vertex(d, nd);
  mesh_->indices.insert(mesh_->indices.end(), {ia, ib, ic, ia, ic, id});
}

void MeshWriter::Append(const Mesh& mesh, const glm::mat4& transform) {
  // The inverse transpose keeps normals perpendicular under uneven scale; a zero scale has no
  // inverse.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // Read before the vertices go in, since the source's indices count from its own zero.
  const auto base = static_cast<std::uint32_t>(mesh_->positions.size());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const glm::vec3 p = glm::vec3(transform * glm::vec4(mesh.positions[i], 1.0f));
    const glm::vec3 n = i < mesh.normals.size() ? glm::normalize(normalMatrix * mesh.normals[i]) : glm::vec3(0, 1, 0);
    Vertex(p, n);
  }
  for (std::uint32_t index : mesh.indices) mesh_->indices.push_back(base + index);
}

void MeshWriter::Box(const glm::vec3& centre, const glm::vec3& size, const glm::mat4& frame) {
  static const platform::render::MeshRef unit = platform::render::MeshBuilder::Box(glm::vec3(1.0f));
  // Applied right to left: the unit cube is scaled, moved to centre, then carried by frame, so a
  // wheel spoke is sized upright before it turns about the axle.
  Append(*unit, glm::scale(glm::translate(frame, centre), size));
}

void MeshWriter::LatheX(std::span<const glm::vec2> profile, int segments) {
  if (profile.size() < 2 || segments < 3) return;
  auto at = [&](const glm::vec2& p, int j) {
    const float a = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
    return glm::vec3(p.x, p.y * std::cos(a), p.y * std::sin(a));
  };
  for (std::size_t i = 0; i + 1 < profile.size(); ++i)
    for (int j = 0; j < segments; ++j) {
      const glm::vec3 a = at(profile[i], j), b = at(profile[i + 1], j);
      const glm::vec3 c = at(profile[i + 1], j + 1), d = at(profile[i], j + 1);
      // Towards +x with the radius up, (a, d, c) faces away from the axis.
      Quad(a, d, c, b);
    }
}

platform::render::MeshRef MeshWriter::Finish() {
  // A mesh that never called NextSubmesh keeps an empty submesh list; otherwise the last range
  // still needs closing.
  if (!mesh_->submeshes.empty()) NextSubmesh();
  mesh_->RecalculateBounds();
  return mesh_;
}

}  // namespace content::cars
