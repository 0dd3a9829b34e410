// Generated meshes and merging: counts, unit normals that face out of the winding, bounds, and the
// merge's transforms, colours, submeshes and mirroring.

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <functional>

#include "platform/render/MeshBuilder.h"

namespace platform::render {
namespace {

// Every triangle's winding normal agrees with its vertices' normals, and every normal is unit length.
void ExpectConsistent(const Mesh& m) {
  // An ASSERT in a helper leaves only the helper, so after a bad shape the calling test still goes
  // on to its next one. Problem() comes first because the loops below use the mesh's indices to
  // read its arrays.
  ASSERT_TRUE(m.Problem().empty()) << m.Problem();
  ASSERT_EQ(m.normals.size(), m.positions.size());
  for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const glm::vec3 &a = m.positions[m.indices[i]], &b = m.positions[m.indices[i + 1]],
                    &c = m.positions[m.indices[i + 2]];
    const glm::vec3 face = glm::cross(b - a, c - a);
    // The cross product's length is twice the triangle's area. Near zero it has no usable
    // direction, and the winding check below would mean nothing.
    ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << i / 3;
    // Only the sign of the dot product matters, so the sum is not divided by three. On round
    // shapes the vertex normals lean away from the face, so they need only lie on the same side of
    // it.
    const glm::vec3 avg = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
    ASSERT_GT(glm::dot(face, avg), 0.0f) << m.name << " triangle " << i / 3 << " winds inward";
  }
}

// One generated shape with what it should measure. The mesh is made by a function so that it is
// built inside the loop, under that shape's trace.
struct ShapeCase {
  const char* name;
  std::function<MeshRef()> make;
  std::size_t vertices;
  std::size_t triangles;
  glm::vec3 min, max;
};

// The counts follow from the arguments: a plane of 2 by 4 cells has 3 * 5 = 15 vertices and 2 * 4
// * 2 = 16 triangles. The sphere's 8 by 4 grid would give 64 triangles, less the 16 that would
// collapse at the poles.
TEST(MeshBuilderTest, ShapesHaveTheirCountsOutwardUnitNormalsAndBounds) {
  // clang-format off
  const ShapeCase cases[] = {
      {"box", [] { return MeshBuilder::Box({2, 4, 6}); }, 24, 12, {-1, -2, -3}, {1, 2, 3}},
      {"plane", [] { return MeshBuilder::Plane({10, 20}, {2, 4}); }, 15, 16, {-5, 0, -10}, {5, 0, 10}},
      {"cylinder", [] { return MeshBuilder::Cylinder(1, 2, 8); }, 18 + 18, 16 + 16, {-1, -1, -1}, {1, 1, 1}},
      {"wheel", [] { return MeshBuilder::Wheel(0.4f, 0.3f, 12); }, 26 + 26, 24 + 24, {-0.15f, -0.4f, -0.4f}, {0.15f, 0.4f, 0.4f}},
      {"sphere", [] { return MeshBuilder::Sphere(2, 8, 4); }, 9 * 5, 8 * 2 * 4 - 16, {-2, -2, -2}, {2, 2, 2}},
  };
  // clang-format on
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshRef m = c.make();
    EXPECT_EQ(m->positions.size(), c.vertices);
    EXPECT_EQ(m->triangleCount(), c.triangles);
    EXPECT_EQ(m->uvs.size(), m->positions.size());
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(m->bounds.min[axis], c.min[axis], 1e-4f);
      EXPECT_NEAR(m->bounds.max[axis], c.max[axis], 1e-4f);
    }
    ExpectConsistent(*m);
  }
}

TEST(MeshBuilderTest, MergePlacesPartsTintsThemAndGroupsSubmeshes) {
  const MeshRef box = MeshBuilder::Box({1, 1, 1});
  const MeshRef plane = MeshBuilder::Plane({4, 4});
  const MeshPart parts[] = {
      {box.get(), glm::translate(glm::mat4(1), {10, 0, 0}), {1, 0, 0, 1}, 1},
      {plane.get(), glm::mat4(1), {1, 1, 1, 1}, 0},
      {nullptr, glm::mat4(1), {1, 1, 1, 1}, 0},  // skipped
      {box.get(), glm::scale(glm::translate(glm::mat4(1), {0, 5, 0}), {2, 2, 2}), {0, 0, 1, 1}, 1},
  };
  // Vertices stay in the order of the parts, while indices are grouped by the submesh number that
  // ends each part.
  const MeshRef merged = MeshBuilder::Merge(parts);
  EXPECT_EQ(merged->positions.size(), 24u + 4u + 24u);
  EXPECT_EQ(merged->triangleCount(), 12u + 2u + 12u);
  ASSERT_EQ(merged->submeshCount(), 2);
  EXPECT_EQ(merged->submesh(0).indexCount, 6u);   // the plane
  EXPECT_EQ(merged->submesh(1).indexCount, 72u);  // both boxes
  EXPECT_EQ(merged->submesh(1).firstIndex, 6u);
  // The plane gives -2 in x and z, and the first box, centred on y 0, gives -0.5. At the top, that
  // box ends at x 10.5 and the doubled one, centred on y 5, at y 6.
  EXPECT_EQ(merged->bounds.min, glm::vec3(-2, -0.5f, -2));
  EXPECT_EQ(merged->bounds.max, glm::vec3(10.5f, 6, 2));
  ASSERT_EQ(merged->colors.size(), merged->positions.size());
  EXPECT_EQ(merged->colors.front(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(merged->colors.back(), glm::vec4(0, 0, 1, 1));
  ExpectConsistent(*merged);
}

TEST(MeshBuilderTest, MirroringTransformKeepsFacesAndNormalsOutward) {
  const MeshRef box = MeshBuilder::Box({1, 2, 3});
  // A negative scale on one axis turns the winding round, so the triangles' index order has to be
  // reversed as well for the faces to agree with the normals.
  const MeshRef mirrored = MeshBuilder::Transformed(*box, glm::scale(glm::mat4(1), {-1, 1, 1}));
  ExpectConsistent(*mirrored);
  // A squashing transform still gives unit, outward normals (inverse-transpose, not the matrix itself).
  const MeshRef squashed = MeshBuilder::Transformed(*MeshBuilder::Sphere(1), glm::scale(glm::mat4(1), {4, 0.5f, 1}));
  // For example, a normal along (1, 1, 0) becomes (0.25, 2, 0) under this scale and then has to be
  // brought back to unit length.
  ExpectConsistent(*squashed);
}

TEST(MeshTest, ProblemsNameWhatIsWrong) {
  struct Case {
    const char* name;
    std::function<void(Mesh&)> breakIt;
    const char* expected;
  };
  const Case cases[] = {
      {"index", [](Mesh& m) { m.indices[4] = 99; }, "index 99 out of range"},
      {"normals", [](Mesh& m) { m.normals.pop_back(); }, "normals for"},
      {"partial triangle", [](Mesh& m) { m.indices.pop_back(); }, "whole number of triangles"},
      {"submesh",
       [](Mesh& m) {
         // Thirty plus ten is 40, past the box's 12 * 3 = 36 indices.
         m.submeshes = {{30, 10}};
       },
       "beyond 36 indices"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy of the mesh for each case, so one case's damage does not reach the next.
    Mesh m = *MeshBuilder::Box({1, 1, 1});
    EXPECT_EQ(m.Problem(), "");
    c.breakIt(m);
    EXPECT_NE(m.Problem().find(c.expected), std::string::npos) << m.Problem();
  }
}

TEST(MeshTest, RecalculateNormalsFollowsTheWinding) {
  Mesh m;
  m.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
  m.indices = {0, 1, 2, 0, 2, 3};  // the Plane's order: faces +Y
  // For the first triangle the edges from vertex 0 are (0, 0, 1) and (1, 0, 1), whose cross
  // product is (0, 1, 0).
  m.RecalculateNormals();
  for (const glm::vec3& n : m.normals) EXPECT_NEAR(glm::distance(n, glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace platform::render
