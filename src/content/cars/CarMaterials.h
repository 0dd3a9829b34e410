#pragma once
// The car models' material library: the eight body paints every car and the garage share (entry c is
// colour number c: Blue, Green, Red, Yellow, Black, White, Orange, Gray), the fixed finishes (glass,
// black trim, cabin, plates) and the lamp lenses, unlit and lit. Each is made once and never changes,
// so every car in every scene may hold it; a car that changes how a part looks swaps in another
// library material or changes its own copy (MeshRenderer::OwnMaterial). Depends on render Material.

#include <vector>

#include "platform/render/Material.h"
#include "state/Families.h"

namespace content::cars {

inline constexpr int kPaintCount = state::kColourCount;  // paint c is colour number c

const std::vector<platform::render::MaterialRef>& BodyPaints();

struct CarFinishes {
  platform::render::MaterialRef glass;
  platform::render::MaterialRef trim;   // black plastic: grille, mirrors, diffuser
  platform::render::MaterialRef cabin;  // seats, dashboard, steering wheel
  platform::render::MaterialRef plate;
  platform::render::MaterialRef lampHousing;  // tail lamps that stay visible when unlit
};
const CarFinishes& Finishes();

enum class LampColor { Head, Tail, Amber };
// The lens of a lamp of `color`, with its light off or on.
const platform::render::MaterialRef& LampMaterial(LampColor color, bool lit = false);

}  // namespace content::cars
