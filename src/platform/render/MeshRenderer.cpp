// MeshRenderer: material lookup per submesh, its own material copies, and world bounds for culling.

#include "platform/render/MeshRenderer.h"

#include <cassert>

#include "platform/core/Transform.h"

namespace platform::render {

const Material* MeshRenderer::MaterialFor(int index) const {
  if (materials.empty()) return nullptr;
  const std::size_t i = std::min(static_cast<std::size_t>(std::max(0, index)), materials.size() - 1);
  return materials[i].get();
}

Material& MeshRenderer::OwnMaterial(int index) {
  assert(index >= 0 && static_cast<std::size_t>(index) < materials.size());
  const auto i = static_cast<std::size_t>(index);
  if (own_.size() < materials.size()) own_.resize(materials.size());
  std::shared_ptr<Material>& own = own_[i];
  // The copy is ours alone while it has exactly two holders: `own_` and the slot.
  if (!own || materials[i] != own || own.use_count() > 2) {
    own = materials[i] ? materials[i]->Instance() : std::make_shared<Material>();
    materials[i] = own;
  }
  return *own;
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
