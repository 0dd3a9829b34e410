#pragma once
// The six rim sets every car can wear, as whole wheel meshes (submesh 0 the tyre, submesh 1 the
// rim) of radius 1 and width 1 rolling about X, the same on both faces so one mesh serves the left and
// the right side. A wheel object is scaled to its car's tyre size, so the rim-set meshes can be shared
// by every car and swapped onto any wheel. Built once; depends on render Mesh and Material.

#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "state/Families.h"

namespace content::cars {

inline constexpr int kRimSetCount = state::kRimSetCount;

// Entry r is rim number r (rim set r + 1).
const std::vector<platform::render::MeshRef>& RimSets();
// The wheel renderers' materials: tyre rubber, rim metal (the rim's finish is in its vertex colours).
const std::vector<platform::render::MaterialRef>& WheelMaterials();

}  // namespace content::cars
