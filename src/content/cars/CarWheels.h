#pragma once
// The six rim sets every car can wear, as whole wheel meshes (submesh 0 the tyre, submesh 1 the
// rim) of radius 1 and width 1 rolling about X, the same on both faces so one mesh serves the left and
// the right side. A wheel object is scaled to its car's tyre size, so the rim-set meshes can be shared
// by every car and swapped onto any wheel. Built once; depends on render Mesh and Material.

#include <array>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "state/Families.h"

namespace content::cars {

inline constexpr int kRimSetCount = state::kRimSetCount;

// How rim set r + 1 is made: its spokes and finishes, also what the customisation screen's rim
// pictures are drawn from.
struct RimStyle {
  const char* name;
  int spokes;         // spoke groups round the wheel
  int perGroup;       // spokes in one group (2 = split spokes)
  float spokeWidth;   // share of the wheel radius
  float groupSpread;  // radians between the spokes of a group
  glm::vec4 finish;   // vertex colour of the spokes and hub
  glm::vec4 lip;      // vertex colour of the rim lip and barrel
  float dish;         // how far the spokes sit inside the rim lip
};

const std::array<RimStyle, kRimSetCount>& RimStyles();

// Entry r is rim number r (rim set r + 1).
const std::vector<platform::render::MeshRef>& RimSets();
// The wheel renderers' materials: tyre rubber, rim metal (the rim's finish is in its vertex colours).
const std::vector<platform::render::MaterialRef>& WheelMaterials();

}  // namespace content::cars
