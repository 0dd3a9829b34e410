// MeshCollider: copies the mesh's scaled triangles into a btTriangleIndexVertexArray and builds a
// btBvhTriangleMeshShape over it.
#include "platform/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform::physics {

struct MeshCollider::Triangles {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) {
  auto refuse = [&](std::string_view why) {
    engine().log().Warn("physics", "MeshCollider on '{}': {}; it is left out", object().name(), why);
    return std::unique_ptr<btCollisionShape>();
  };
  if (!mesh) return refuse("no mesh");
  if (mesh->indices.size() < 3 || mesh->indices.size() % 3 != 0) return refuse("no whole triangles in the mesh");
  for (std::uint32_t i : mesh->indices)
    if (i >= mesh->positions.size()) return refuse("an index is past the last position");
  if (!std::isfinite(scale.x + scale.y + scale.z) || scale.x == 0 || scale.y == 0 || scale.z == 0)
    return refuse("its scale has a zero axis");

  // The old shape (if any) still points at the old triangles until the world drops it; build anew.
  auto tri = std::make_unique<Triangles>();
  tri->vertices.reserve(mesh->positions.size() * 3);
  for (const glm::vec3& p : mesh->positions) {
    const glm::vec3 s = p * scale;
    tri->vertices.insert(tri->vertices.end(), {s.x, s.y, s.z});
  }
  tri->indices.assign(mesh->indices.begin(), mesh->indices.end());
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(tri->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(tri->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(mesh->positions.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(tri->vertices.data());
  part.m_vertexStride = 3 * sizeof(btScalar);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  tri->array = std::make_unique<btTriangleIndexVertexArray>();
  tri->array->addIndexedMesh(part, PHY_INTEGER);
  auto shape = std::make_unique<btBvhTriangleMeshShape>(tri->array.get(), true, true);
  triangles_ = std::move(tri);
  return shape;
}

}  // namespace platform::physics
