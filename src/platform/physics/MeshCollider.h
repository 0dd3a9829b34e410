#pragma once
// MeshCollider: static triangle geometry (roads, kerbs, buildings) taken from a render Mesh's
// positions and indices, scaled by the object's scale. It never belongs to a body: under a Rigidbody
// it still moves only with its Transform. The triangles are copied, so the Mesh may change afterwards
// (call Rebuild to pick that up). Depends on Collider and render/Mesh.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace platform::physics {

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  std::shared_ptr<const render::Mesh> mesh;

  // A mesh's triangles with their bounding-volume tree, made ahead by Prepare (on any thread: pure
  // data) and shared by every collider at scale 1 whose `prepared` was made from its `mesh`, which
  // then builds no tree of its own.
  struct Prepared;
  using PreparedRef = std::shared_ptr<const Prepared>;
  // Null for a mesh no collider can be made of (the collider says why when it is built).
  static PreparedRef Prepare(const std::shared_ptr<const render::Mesh>& mesh);
  PreparedRef prepared;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
  bool canBePartOfBody() const override { return false; }

 private:
  struct Triangles;
  static std::unique_ptr<Triangles> CopyTriangles(const render::Mesh& mesh, const glm::vec3& scale);
  std::unique_ptr<Triangles> triangles_;  // what the shape points into
  PreparedRef shared_;                    // or these, when the shape shares them
};

}  // namespace platform::physics
