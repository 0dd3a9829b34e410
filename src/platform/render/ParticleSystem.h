#pragma once
// ParticleSystem: simple CPU particles (rain, sparks, exhaust puffs) emitted from a box around the
// object, moving in world space under gravity, fading colour and size over their life, drawn as
// camera-facing unlit quads. The render system advances every live system once per frame, after the
// animations, by the game delta (or the unscaled one with useUnscaledTime), with or without a window;
// Simulate can also be called directly.
// Depends on RenderComponent, glm, Image.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/RenderComponent.h"

namespace platform::render {

struct Particle {
  glm::vec3 positionWS;
  glm::vec3 velocityWS;
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleSystem : public RenderComponent {
 public:
  ParticleSystem() : RenderComponent(RenderKind::Particles) {}
  bool emitting = true;
  float emissionRate = 20.0f;       // particles per second
  float lifetime = 2.0f;            // seconds
  float startSpeed = 2.0f;          // metres per second along `direction`
  glm::vec3 direction{0, 1, 0};     // local to the object
  float spreadAngle = 15.0f;        // degrees off `direction`, uniformly in a cone
  glm::vec3 gravity{0, -9.81f, 0};  // metres per second², world space, times gravityScale
  float gravityScale = 0.0f;
  glm::vec3 emitBoxSize{0.0f};  // local size of the emitting box around the object
  float startSize = 0.2f;
  float endSize = 0.2f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  // Streaks stretched along the velocity (rain) instead of round sprites.
  bool stretchWithVelocity = false;
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  ImageRef image;  // null: a soft round dot

  // Ages, moves and emits for `dt` seconds (negative or huge steps are clamped).
  void Simulate(float dt);
  // Emits `count` particles at once (up to maxParticles).
  void Emit(int count);
  void Clear() { particles_.clear(); }
  void Seed(std::uint32_t seed) { rng_.seed(seed); }

  const std::vector<Particle>& particles() const { return particles_; }

 private:
  std::vector<Particle> particles_;
  float emitDebt_ = 0.0f;  // fractional particles carried to the next step
  std::minstd_rand rng_{0xC0FFEEu};
};

}  // namespace platform::render
