/*
 * Switches the rain particles and the sky tint together. Start stops the particles but leaves the
 * sky as authored until the first rainStart or rainStop.
 */
#include "driving/RainController.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace driving {

namespace {
glm::vec4 Rgba8(int r, int g, int b, int a) { return glm::vec4(r, g, b, a) / 255.0f; }
}  // namespace

void RainController::Start() {
  SetRaining(false);
  rain = false;
  newColor = Rgba8(132, 159, 138, 255);
  sunnyColor = Rgba8(210, 255, 253, 255);
}

void RainController::rainStart() {
  rain = true;
  SetSky(newColor);
  SetRaining(true);
}

void RainController::rainStop() {
  rain = false;
  SetSky(sunnyColor);
  SetRaining(false);
}

void RainController::SetRaining(bool raining) {
  if (particleSystemRain) particleSystemRain->emitting = raining;
}

void RainController::SetSky(glm::vec4 colour) {
  skyColor_ = colour;
  if (mainCamera) mainCamera->backgroundColor = colour;
  // The authored colours are read once, before the first tint overwrites them. If no settings are
  // found, the search runs again on the next call.
  if (!settings_) {
    platform::Scene& where = mainCamera ? mainCamera->scene() : scene();
    auto* found = where.FindComponent<platform::render::RenderSettings>();
    if (found == nullptr) return;
    settings_ = *found;
    authoredTop_ = found->skyTopColor;
    authoredHorizon_ = found->skyHorizonColor;
    authoredFog_ = found->fogColor;
  }
  const glm::vec3 tint(colour);
  // Multiplying the authored colour, not the current one, keeps repeated switches from darkening
  // the sky further.
  settings_->skyTopColor = authoredTop_ * tint;
  settings_->skyHorizonColor = authoredHorizon_ * tint;
  settings_->fogColor = authoredFog_ * tint;
}

}  // namespace driving
