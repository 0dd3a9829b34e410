// MeshRenderer: material lookup per submesh and world bounds for culling.

#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"

namespace platform::render {

const Material* MeshRenderer::MaterialFor(int index) const {
  if (materials.empty()) return nullptr;
  const std::size_t i = std::min(static_cast<std::size_t>(std::max(0, index)), materials.size() - 1);
  return materials[i].get();
}

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) return Bounds{};
  const Transform& t = transform();
  const Bounds& local = mesh->bounds;
  if (boundsPoseRevision_ != t.worldRevision() || local.min != boundsLS_.min || local.max != boundsLS_.max) {
    boundsWS_ = local.Transformed(t.localToWorld());
    boundsLS_ = local;
    boundsPoseRevision_ = t.worldRevision();
  }
  return boundsWS_;
}

}  // namespace platform::render
