#pragma once
// HudPalette: the colours by which the driving scenes tell states apart — the parking sensors' bars
// (far to near), the wheel indicator's tyres (in the bay or not), the route guide and the bay's
// marking. The standard palette is the game's own look (green to red, yellow). The colour-safe one
// keeps every pair the player must tell apart distinct under the three common colour-vision
// deficiencies (deuteranopia, protanopia, tritanopia): blue and orange families of clearly different
// lightness, and white, after the Okabe-Ito set. Depends on glm only.

#include <array>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace driving {

struct HudPalette {
  static constexpr int kSensorBars = 4;
  std::array<glm::vec4, kSensorBars> sensorLit;  // far .. near
  glm::vec4 sensorUnlit;
  glm::vec4 wheelIn;
  glm::vec4 wheelOut;
  glm::vec4 body;
  glm::vec4 bodyAllIn;
  glm::vec4 routeArrows;  // translucent, on the road
  glm::vec4 routeLine;    // on the minimap
  glm::vec4 bayLine;
  glm::vec3 bayLineGlow;
  glm::vec4 bayFill;
  glm::vec4 bayBeacon;
};

const HudPalette& StandardHudPalette();
const HudPalette& ColourSafeHudPalette();
inline const HudPalette& HudPaletteFor(bool colourSafe) {
  return colourSafe ? ColourSafeHudPalette() : StandardHudPalette();
}

}  // namespace driving
