#include "content/cars/CarWheels.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <array>

#include "content/cars/MeshWriter.h"
#include "platform/render/MeshBuilder.h"

namespace content::cars {
namespace {

using platform::render::Material;
using platform::render::MaterialRef;
using platform::render::MeshBuilder;
using platform::render::MeshRef;

// Indexed by rim number. Seen from the showroom's camera a wheel is a few dozen pixels wide, where
// spoke counts blur: each set differs from the others in the colour of its face or of its lip too.
constexpr glm::vec4 kSilver{0.86f, 0.87f, 0.89f, 1};
constexpr glm::vec4 kGloss{0.05f, 0.05f, 0.06f, 1};  // gloss black
constexpr std::array<RimStyle, kRimSetCount> kRimStyles{{
    {"RimClassic5", 5, 1, 0.17f, 0.0f, kSilver, kSilver, 0.02f},
    {"RimSplit10", 5, 2, 0.07f, 0.30f, {0.95f, 0.95f, 0.97f, 1}, kGloss, 0.04f},  // bright spokes, black lip
    {"RimStar6", 6, 1, 0.12f, 0.0f, {0.36f, 0.37f, 0.40f, 1}, {0.36f, 0.37f, 0.40f, 1}, 0.03f},  // gunmetal
    {"RimMesh15", 15, 1, 0.05f, 0.0f, {0.92f, 0.92f, 0.94f, 1}, {0.92f, 0.92f, 0.94f, 1}, 0.02f},
    {"RimTurbine7", 7, 1, 0.12f, 0.0f, kGloss, kSilver, 0.05f},  // black face in a polished lip
    {"RimBronze5", 5, 2, 0.09f, 0.24f, {0.72f, 0.53f, 0.28f, 1}, {0.72f, 0.53f, 0.28f, 1}, 0.06f},
}};

constexpr float kRimRadius = 0.62f;  // where the tyre meets the rim
constexpr int kSegments = 18;

MeshRef BuildWheel(const RimStyle& style) {
  MeshWriter w(style.name);
  // Tyre: inner sidewall, tread, outer sidewall.
  static constexpr glm::vec2 kTyre[] = {{-0.44f, 0.64f}, {-0.50f, 0.74f}, {-0.50f, 0.88f}, {-0.42f, 0.97f},
                                        {-0.28f, 1.0f},  {0.28f, 1.0f},   {0.42f, 0.97f},  {0.50f, 0.88f},
                                        {0.50f, 0.74f},  {0.44f, 0.64f}};
  w.LatheX(kTyre, kSegments);
  w.NextSubmesh();
  // Rim lip and barrel, continuing the tyre's outline inwards so the wheel is closed.
  w.SetColor(style.lip);
  static constexpr glm::vec2 kRim[] = {{0.44f, 0.64f},   {0.40f, 0.60f},  {0.34f, 0.585f},
                                       {-0.34f, 0.585f}, {-0.40f, 0.60f}, {-0.44f, 0.64f}};
  w.LatheX(kRim, kSegments);
  // The dark space behind the spokes (brake and hub shadow).
  w.SetColor({0.07f, 0.07f, 0.08f, 1});
  w.Append(*MeshBuilder::Wheel(0.59f, 0.50f, kSegments), glm::mat4(1.0f));
  w.SetColor(style.finish);
  w.Append(*MeshBuilder::Wheel(0.15f, 0.66f - 2.0f * style.dish, 12), glm::mat4(1.0f));
  const float inner = 0.12f, outer = kRimRadius - 0.03f;
  for (float side : {1.0f, -1.0f}) {
    const float x = side * (0.30f - style.dish);
    for (int s = 0; s < style.spokes; ++s)
      for (int g = 0; g < style.perGroup; ++g) {
        const float offset = style.perGroup == 1 ? 0.0f : (static_cast<float>(g) - 0.5f) * style.groupSpread;
        const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(style.spokes) + offset;
        const glm::mat4 frame = glm::rotate(glm::mat4(1.0f), angle, glm::vec3(1, 0, 0));
        w.Box({x, 0.5f * (inner + outer), 0.0f}, {0.07f, outer - inner, style.spokeWidth}, frame);
      }
  }
  return w.Finish();
}

}  // namespace

const std::array<RimStyle, kRimSetCount>& RimStyles() { return kRimStyles; }

const std::vector<MeshRef>& RimSets() {
  static const std::vector<MeshRef> sets = [] {
    std::vector<MeshRef> out;
    for (const RimStyle& style : kRimStyles) out.push_back(BuildWheel(style));
    return out;
  }();
  return sets;
}

const std::vector<MaterialRef>& WheelMaterials() {
  static const std::vector<MaterialRef> materials = [] {
    auto tyre = std::make_shared<Material>();
    tyre->baseColor = {0.09f, 0.09f, 0.10f, 1};
    tyre->specularStrength = 0.05f;
    tyre->shininess = 8.0f;
    auto rim = std::make_shared<Material>();
    rim->baseColor = {1, 1, 1, 1};
    rim->specularStrength = 0.8f;
    rim->shininess = 64.0f;
    return std::vector<MaterialRef>{tyre, rim};
  }();
  return materials;
}

}  // namespace content::cars
