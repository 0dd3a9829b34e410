// MeshCollider: copies the mesh's scaled triangles into a btTriangleIndexVertexArray and builds a
// btBvhTriangleMeshShape over it, or shares the triangles and tree prepared for the mesh.
#include "platform/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform::physics {

struct MeshCollider::Triangles {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

struct MeshCollider::Prepared {
  const render::Mesh* mesh = nullptr;
  std::unique_ptr<Triangles> triangles;
  std::unique_ptr<btBvhTriangleMeshShape> shape;  // owns the tree the colliders' shapes share
};

namespace {

// Why no collider can be made of the mesh at this scale; empty when one can.
std::string_view Problem(const render::Mesh* mesh, const glm::vec3& scale) {
  if (mesh == nullptr) return "no mesh";
  if (mesh->indices.size() < 3 || mesh->indices.size() % 3 != 0) return "no whole triangles in the mesh";
  for (std::uint32_t i : mesh->indices)
    if (i >= mesh->positions.size()) return "an index is past the last position";
  if (!std::isfinite(scale.x + scale.y + scale.z) || scale.x == 0 || scale.y == 0 || scale.z == 0)
    return "its scale has a zero axis";
  return {};
}

}  // namespace

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

MeshCollider::PreparedRef MeshCollider::Prepare(const std::shared_ptr<const render::Mesh>& mesh) {
  if (!Problem(mesh.get(), glm::vec3(1.0f)).empty()) return nullptr;
  auto prepared = std::make_shared<Prepared>();
  prepared->mesh = mesh.get();
  prepared->triangles = CopyTriangles(*mesh, glm::vec3(1.0f));
  prepared->shape = std::make_unique<btBvhTriangleMeshShape>(prepared->triangles->array.get(), true, true);
  // The bounds it found, so a shape sharing the triangles takes them instead of a pass over them all.
  prepared->triangles->array->setPremadeAabb(prepared->shape->getLocalAabbMin(), prepared->shape->getLocalAabbMax());
  return prepared;
}

// The mesh's scaled triangles, in the form Bullet reads them.
std::unique_ptr<MeshCollider::Triangles> MeshCollider::CopyTriangles(const render::Mesh& mesh, const glm::vec3& scale) {
  auto tri = std::make_unique<Triangles>();
  tri->vertices.reserve(mesh.positions.size() * 3);
  for (const glm::vec3& p : mesh.positions) {
    const glm::vec3 s = p * scale;
    tri->vertices.insert(tri->vertices.end(), {s.x, s.y, s.z});
  }
  tri->indices.assign(mesh.indices.begin(), mesh.indices.end());
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(tri->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(tri->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(mesh.positions.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(tri->vertices.data());
  part.m_vertexStride = 3 * sizeof(btScalar);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  tri->array = std::make_unique<btTriangleIndexVertexArray>();
  tri->array->addIndexedMesh(part, PHY_INTEGER);
  return tri;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) {
  if (const std::string_view why = Problem(mesh.get(), scale); !why.empty()) {
    engine().log().Warn("physics", "MeshCollider on '{}': {}; it is left out", object().name(), why);
    return nullptr;
  }
  // The old shape (if any) still points at the old triangles until the world drops it; build anew.
  if (prepared != nullptr && prepared->mesh == mesh.get() && scale == glm::vec3(1.0f)) {
    // Another shape over the same triangles, sharing the prepared tree (Bullet only reads both).
    auto shape = std::make_unique<btBvhTriangleMeshShape>(prepared->triangles->array.get(), true, false);
    shape->setOptimizedBvh(prepared->shape->getOptimizedBvh());
    shared_ = prepared;
    triangles_.reset();
    return shape;
  }
  auto tri = CopyTriangles(*mesh, scale);
  auto shape = std::make_unique<btBvhTriangleMeshShape>(tri->array.get(), true, true);
  triangles_ = std::move(tri);
  shared_.reset();
  return shape;
}

}  // namespace platform::physics
