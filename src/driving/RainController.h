#pragma once
// RainController: rain on and off, for scene events. When it starts the rain particles stop, and the
// two sky colours are set (the rainy one and the sunny one, 8-bit RGBA (132, 159, 138) and (210, 255,
// 253)). `rainStart` colours the sky rainy and starts the rain; `rainStop` colours it sunny and stops
// it (the drops in the air fall on). The sky takes the colour as a tint of the scene's authored sky
// (its RenderSettings' sky gradient and fog, as a tinted sky box), and a main camera that clears to a
// solid colour takes it as its background. Depends on core and render (Camera, ParticleSystem,
// RenderSettings).

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace driving {

class RainController : public platform::Behaviour {
 public:
  platform::Ref<platform::render::ParticleSystem> particleSystemRain;
  glm::vec4 newColor{1.0f};    // the rainy sky, set when it starts
  glm::vec4 sunnyColor{1.0f};  // set when it starts
  platform::Ref<platform::render::Camera> mainCamera;
  bool rain = false;

  void rainStart();
  void rainStop();

  // The sky's colour as last set (white: the authored sky).
  glm::vec4 skyColor() const { return skyColor_; }

 protected:
  void Start() override;

 private:
  void SetSky(glm::vec4 colour);
  void SetRaining(bool raining);

  glm::vec4 skyColor_{1.0f};
  // The scene's sky as authored, tinted by the colour.
  platform::Ref<platform::render::RenderSettings> settings_;
  glm::vec3 authoredTop_{0.0f}, authoredHorizon_{0.0f}, authoredFog_{0.0f};
};

}  // namespace driving
