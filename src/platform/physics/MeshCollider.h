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

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
  bool canBePartOfBody() const override { return false; }

 private:
  struct Triangles;
  std::unique_ptr<Triangles> triangles_;  // what the shape points into
};

}  // namespace platform::physics
