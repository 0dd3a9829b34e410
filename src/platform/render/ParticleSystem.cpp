// ParticleSystem: emission and integration. Uses a generator of its own so drawing effects never
// disturb the game's seeded random sequence.

#include "platform/render/ParticleSystem.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace platform::render {

// Steps particles in world space and adds new ones. Simulate limits the step to 0.25 s, updates
// velocity before position, and erases expired particles before calling Emit, so their places
// count as room under maxParticles. Particles born in a step are first moved by the next one.
void ParticleSystem::Simulate(float dt) {
  dt = std::clamp(dt, 0.0f, 0.25f);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocityWS += gravity * gravityScale * dt;
    p.positionWS += p.velocityWS * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting || emissionRate <= 0.0f) {
    emitDebt_ = 0.0f;
    return;
  }
  // Carries fractions between steps: at 20 per second and 0.016 s the debt grows 0.32, 0.64, 0.96,
  // 1.28, so the fourth step emits one and keeps 0.28.
  emitDebt_ += emissionRate * dt;
  const int whole = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(whole);
  Emit(whole);
}

void ParticleSystem::Emit(int count) {
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  if (count <= 0) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const Transform& t = transform();
  const glm::vec3 axis =
      glm::length(direction) > 1e-6f ? glm::normalize(t.TransformDirection(direction)) : glm::vec3(0, 1, 0);
  // Any two axes perpendicular to the cone axis.
  const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 side = glm::normalize(glm::cross(axis, helper));
  const glm::vec3 up = glm::cross(side, axis);
  const float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
  for (int i = 0; i < count; ++i) {
    const glm::vec3 local = (glm::vec3(unit(rng_), unit(rng_), unit(rng_)) - 0.5f) * emitBoxSize;
    // Drawing the cosine uniformly, not the angle, spreads directions evenly over the cone's cap
    // instead of crowding its axis. A spread of 0 makes cosMax 1 and every direction the axis.
    const float cosA = 1.0f - unit(rng_) * (1.0f - cosMax);
    const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    const float phi = glm::two_pi<float>() * unit(rng_);
    const glm::vec3 dir = axis * cosA + (side * std::cos(phi) + up * std::sin(phi)) * sinA;
    particles_.push_back(Particle{t.TransformPoint(local), dir * startSpeed, 0.0f, std::max(1e-3f, lifetime)});
  }
}

}  // namespace platform::render
