#pragma once
// MeshRenderer: draws its object's Mesh with its materials — one per submesh, or one for all when there
// is only one. The materials vector may be swapped at any time (paint colours, lights on/off); a
// renderer that changes a material itself does so on its own copy (`OwnMaterial`).
// Depends on RenderComponent, Mesh and Material.

#include <cstdint>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderComponent.h"

namespace platform::render {

class MeshRenderer : public RenderComponent {
 public:
  MeshRenderer() : RenderComponent(RenderKind::Mesh) {}
  explicit MeshRenderer(MeshRef m, MaterialRef material = nullptr)
      : RenderComponent(RenderKind::Mesh), mesh(std::move(m)) {
    if (material) materials.push_back(std::move(material));
  }

  MeshRef mesh;
  std::vector<MaterialRef> materials;
  bool castShadows = true;
  bool receiveShadows = true;
  // Metres from the camera beyond which the object is not drawn; 0 draws it at any distance.
  float cullDistance = 0.0f;

  // The material of submesh `index`: its own, else the last one given, else null (the back end's grey).
  const Material* MaterialFor(int index) const;
  // This renderer's own copy of the material in slot `index` of `materials`, to change without
  // touching anything else that draws with the original (a lamp switching its light). Copied from what
  // the slot holds on first use, and again whenever the slot has been given another material since or
  // the copy has been handed to anyone else; the reference is for the change at hand, not to keep.
  // `index` must name a slot.
  Material& OwnMaterial(int index = 0);
  // The mesh's bounds in world space (empty without a mesh); worked out again only when the object
  // has moved or the mesh's bounds differ from the last ones.
  Bounds worldBounds() const;

 private:
  std::vector<std::shared_ptr<Material>> own_;  // per slot: the copy OwnMaterial made, if any
  mutable Bounds boundsLS_;
  mutable Bounds boundsWS_;
  mutable std::uint64_t boundsPoseRevision_ = UINT64_MAX;
};

}  // namespace platform::render
