#include "content/cars/CarMaterials.h"

#include <array>

namespace content::cars {
namespace {

using platform::render::MaterialRef;
using platform::render::NewMaterial;

// A glossy lamp lens, dark and lit: `light` is what it adds while on.
struct LampLenses {
  MaterialRef off, on;
};
LampLenses Lenses(glm::vec4 color, glm::vec3 light) {
  auto off = NewMaterial(color, 1.0f, 128.0f);
  off->emissive = light;
  auto on = off->Instance();
  on->emissiveOn = true;
  return {std::move(off), std::move(on)};
}

// Colour numbers 0..7.
constexpr std::array<glm::vec4, kPaintCount> kPaintColors{{
    {0.07f, 0.24f, 0.72f, 1},  // Blue
    {0.10f, 0.50f, 0.18f, 1},  // Green
    {0.74f, 0.05f, 0.05f, 1},  // Red
    {0.95f, 0.78f, 0.08f, 1},  // Yellow
    {0.04f, 0.04f, 0.05f, 1},  // Black
    {0.92f, 0.92f, 0.90f, 1},  // White
    {0.95f, 0.40f, 0.05f, 1},  // Orange
    {0.38f, 0.39f, 0.41f, 1},  // Gray
}};

}  // namespace

const std::vector<MaterialRef>& BodyPaints() {
  static const std::vector<MaterialRef> paints = [] {
    std::vector<MaterialRef> out;
    // A clear coat's sheen: a highlight broad enough that the studio's lights catch it on the bonnet and
    // the roof from the garage's camera, which a black paint needs to read as a car.
    for (const glm::vec4& c : kPaintColors) out.push_back(NewMaterial(c, 0.8f, 40.0f));
    return out;
  }();
  return paints;
}

const CarFinishes& Finishes() {
  static const CarFinishes finishes = [] {
    CarFinishes f;
    auto glass = NewMaterial({0.05f, 0.07f, 0.09f, 0.72f}, 1.0f, 128.0f);
    glass->transparent = true;
    glass->doubleSided = true;
    f.glass = std::move(glass);
    f.trim = NewMaterial({0.06f, 0.06f, 0.07f, 1}, 0.25f, 24.0f);
    f.cabin = NewMaterial({0.14f, 0.13f, 0.13f, 1}, 0.1f, 12.0f);
    f.plate = NewMaterial({0.95f, 0.95f, 0.93f, 1}, 0.3f, 32.0f);
    f.lampHousing = NewMaterial({0.35f, 0.03f, 0.03f, 1}, 0.9f, 96.0f);
    return f;
  }();
  return finishes;
}

const MaterialRef& LampMaterial(LampColor color, bool lit) {
  static const std::array<LampLenses, 3> lamps{{
      Lenses({0.80f, 0.82f, 0.85f, 1}, {1.6f, 1.55f, 1.4f}),   // Head
      Lenses({0.45f, 0.03f, 0.03f, 1}, {1.8f, 0.08f, 0.04f}),  // Tail
      Lenses({0.70f, 0.38f, 0.05f, 1}, {1.8f, 0.9f, 0.1f}),    // Amber
  }};
  const LampLenses& lamp = lamps[static_cast<std::size_t>(color)];
  return lit ? lamp.on : lamp.off;
}

}  // namespace content::cars
