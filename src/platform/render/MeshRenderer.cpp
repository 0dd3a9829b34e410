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
  return mesh->bounds.Transformed(transform().localToWorld());
}

}  // namespace platform::render
