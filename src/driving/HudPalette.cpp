#include "driving/HudPalette.h"

namespace driving {

const HudPalette& StandardHudPalette() {
  static const HudPalette palette{
      .sensorLit = {glm::vec4{0.25f, 0.85f, 0.35f, 1.0f}, glm::vec4{0.98f, 0.86f, 0.20f, 1.0f},
                    glm::vec4{1.0f, 0.55f, 0.15f, 1.0f}, glm::vec4{0.95f, 0.22f, 0.18f, 1.0f}},
      .sensorUnlit = {1.0f, 1.0f, 1.0f, 0.16f},
      .wheelIn = {0.20f, 0.85f, 0.36f, 1.0f},
      .wheelOut = {0.42f, 0.45f, 0.50f, 0.85f},
      .body = {0.86f, 0.89f, 0.93f, 1.0f},
      .bodyAllIn = {0.72f, 1.0f, 0.78f, 1.0f},
      .routeArrows = {1.0f, 0.84f, 0.05f, 0.78f},
      .routeLine = {1.0f, 0.84f, 0.05f, 1.0f},
      .bayLine = {1.0f, 0.80f, 0.10f, 1.0f},
      .bayLineGlow = {0.9f, 0.65f, 0.05f},
      .bayFill = {1.0f, 0.85f, 0.2f, 0.28f},
      .bayBeacon = {1.0f, 0.85f, 0.25f, 0.22f},
  };
  return palette;
}

const HudPalette& ColourSafeHudPalette() {
  // Far is a pale sky blue, near a deep vermilion: they differ in lightness as well as in hue, so
  // they stay apart when a deficiency folds the hues together. A tyre in the bay is bright sky blue
  // on a dark tyre, with a check mark; the route and the bay are orange and white.
  static const HudPalette palette{
      .sensorLit = {glm::vec4{0.60f, 0.84f, 1.0f, 1.0f}, glm::vec4{0.34f, 0.71f, 0.91f, 1.0f},
                    glm::vec4{0.90f, 0.62f, 0.0f, 1.0f}, glm::vec4{0.84f, 0.30f, 0.0f, 1.0f}},
      .sensorUnlit = {1.0f, 1.0f, 1.0f, 0.12f},
      .wheelIn = {0.40f, 0.78f, 1.0f, 1.0f},
      .wheelOut = {0.16f, 0.17f, 0.20f, 0.95f},
      .body = {0.86f, 0.89f, 0.93f, 1.0f},
      .bodyAllIn = {1.0f, 1.0f, 1.0f, 1.0f},
      .routeArrows = {1.0f, 0.62f, 0.0f, 0.85f},
      .routeLine = {1.0f, 0.62f, 0.0f, 1.0f},
      .bayLine = {1.0f, 1.0f, 1.0f, 1.0f},
      .bayLineGlow = {0.85f, 0.85f, 0.85f},
      .bayFill = {0.0f, 0.45f, 0.70f, 0.35f},
      .bayBeacon = {0.34f, 0.71f, 0.91f, 0.24f},
  };
  return palette;
}

}  // namespace driving
