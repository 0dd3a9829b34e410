#pragma once
// Materials of the car models: the eight body paints every car and the garage share (entry c is
// colour number c: Blue, Green, Red, Yellow, Black, White, Orange, Gray), the fixed finishes (glass,
// black trim, cabin, plates) and the lamp materials, which start unlit. Depends on render Material.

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
// A fresh unlit lamp material: each car gets its own, so lighting one car's lamps never lights another's.
platform::render::MaterialRef LampMaterial(LampColor color, bool lit = false);

}  // namespace content::cars
