// ParticleSystem: emission rate over uneven steps, lifetime, the particle cap and motion in its cone.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace platform::render {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() {
    engine.log().SetConsoleLevel(spdlog::level::warn);
    SceneObject& o = engine.activeScene().CreateObject("Rain");
    // Particles are checked in world space below, so this height of 10 is the y they start from.
    o.transform().SetPosition({0, 10, 0});
    ps = &o.AddComponent<ParticleSystem>();
  }
  Engine engine;
  ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAcrossUnevenStepsAndDiesAfterItsLifetime) {
  ps->emissionRate = 30.0f;
  ps->lifetime = 1.0f;
  // The 0.003 s step is worth only 0.09 of a particle, so fractions must carry over between steps
  // to reach 30 * 0.5 = 15.
  for (float dt : {0.01f, 0.07f, 0.003f, 0.25f, 0.167f}) ps->Simulate(dt);  // 0.5 s
  EXPECT_NEAR(static_cast<int>(ps->particles().size()), 15, 1);
  ps->emitting = false;
  // Five steps of 0.2 s add up to the whole lifetime, and with emission off nothing replaces the
  // particles that die.
  for (int i = 0; i < 5; ++i) ps->Simulate(0.2f);
  EXPECT_TRUE(ps->particles().empty());
}

TEST_F(ParticleSystemTest, StaysUnderItsCapAndMovesInsideItsCone) {
  ps->maxParticles = 50;
  ps->direction = {0, -1, 0};
  ps->spreadAngle = 10.0f;
  ps->startSpeed = 5.0f;
  ps->emitBoxSize = {20, 0, 20};
  ps->lifetime = 10.0f;
  // No time is simulated before the checks, so they see starting positions and velocities.
  ps->Emit(200);
  ASSERT_EQ(ps->particles().size(), 50u);
  // A smaller angle has a larger cosine, so staying inside the cone means a dot product of at
  // least this.
  const float cos10 = std::cos(glm::radians(10.0f));
  for (const Particle& p : ps->particles()) {
    EXPECT_NEAR(p.positionWS.y, 10.0f, 1e-4f);
    EXPECT_LE(std::abs(p.positionWS.x), 10.0f);
    EXPECT_NEAR(glm::length(p.velocityWS), 5.0f, 1e-3f);
    EXPECT_GE(glm::dot(glm::normalize(p.velocityWS), glm::vec3(0, -1, 0)), cos10 - 1e-4f);
  }
  ps->gravityScale = 1.0f;
  const float vy = ps->particles().front().velocityWS.y;
  ps->emitting = false;
  ps->Simulate(0.1f);
  // Gravity of 9.81 over 0.1 s takes 0.981 from the vertical speed.
  EXPECT_NEAR(ps->particles().front().velocityWS.y, vy - 0.981f, 1e-3f);
}

}  // namespace
}  // namespace platform::render
