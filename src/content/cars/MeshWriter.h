#pragma once
// MeshWriter: appends triangles, quads, lathes and placed copies of other meshes to one Mesh, with a
// vertex colour per piece and optional submeshes, for the generated car parts. Faces follow the Mesh
// winding: a front face's cross(b - a, c - a) points outward. Depends on render Mesh, glm.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <span>
#include <string>

#include "platform/render/Mesh.h"

namespace content::cars {

class MeshWriter {
 public:
  explicit MeshWriter(std::string name);

  // Colour multiplied with the material for what is written next.
  void SetColor(const glm::vec4& color) { color_ = color; }
  // Starts the next submesh (the first one starts by itself).
  void NextSubmesh();

  void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
  // a b c d around the quad; front side where cross(b - a, c - a) points.
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec3& na,
            const glm::vec3& nb, const glm::vec3& nc, const glm::vec3& nd);
  // `mesh` placed by `transform` (rotation, translation and positive scale only).
  void Append(const platform::render::Mesh& mesh, const glm::mat4& transform);
  void Box(const glm::vec3& centre, const glm::vec3& size, const glm::mat4& frame = glm::mat4(1.0f));
  // Surface of revolution about the X axis through the profile points (x along the axis, y the
  // radius), `segments` around. The outside is on the left of the profile's direction of travel
  // when the radius is drawn upwards: a profile running towards +x faces away from the axis.
  void LatheX(std::span<const glm::vec2> profile, int segments);

  std::size_t triangleCount() const { return mesh_->indices.size() / 3; }
  platform::render::MeshRef Finish();

 private:
  std::uint32_t Vertex(const glm::vec3& p, const glm::vec3& n);

  platform::render::MeshRef mesh_;
  glm::vec4 color_{1.0f};
  std::uint32_t submeshStart_ = 0;
};

}  // namespace content::cars
