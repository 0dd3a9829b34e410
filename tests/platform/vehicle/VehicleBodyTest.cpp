/*
 * Puts a generic car through the physics simulation and checks where it stands, how fast it goes,
 * how it turns and what its engine sound reports. The fixture brings a flat mesh ground; a test
 * adds a car, writes input fields such as throttle and brake, runs frames and reads the pose back.
 * An input holds until the test sets it again, so the order of assignments and frames is the
 * script of the drive. Where the ground or the frame time must differ, the test builds its own
 * engine.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTestScene.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/VehicleBody.h"
#include "support/EngineFixture.h"
#include "support/GenericCar.h"

namespace {

using namespace platform;
using namespace platform::physics;
using namespace platform::vehicle;

using testsupport::BuildGenericCar;

class VehicleBodyTest : public testsupport::EngineTest {
 protected:
  VehicleBodyTest() {
    PhysicsSystem::Install(engine);
    testsupport::MeshGround(scene(), 400.0f, 40);
  }
  // Counts 60 frames to a second, so Seconds(1.5f) runs 90. Rounding keeps a product that lands
  // just under a whole number from losing a frame.
  void Seconds(float s) { engine.RunFrames(static_cast<int>(std::lround(s * 60))); }
  // Runs frames, calling `each` before every frame.
  void Drive(float seconds, const std::function<void()>& each) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
      each();
      engine.RunFrames(1);
    }
  }
};

TEST_F(VehicleBodyTest, SettlesOnItsWheels) {
  VehicleBody& car = BuildGenericCar(scene(), {0, 0.5f, 0});
  // Time for the drop and the springs to die down. Four wheels share the weight, so each spring
  // gives 9.81 / (4 * 30) = 0.082 m.
  Seconds(2);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(car.wheelOnGround(i)) << i;
  // Sprung at 30 per unit mass: about 8 cm below the rest length of 0.3 m.
  EXPECT_NEAR(car.transform().position().y, 0.07f, 0.03f);
  EXPECT_LT(car.speedKmh(), 0.1f);
  SceneObject* wheel = car.wheels[0].visual.get();
  EXPECT_NEAR(wheel->transform().position().y, 0.35f, 0.02f) << "visual sits at the wheel centre";
}

TEST_F(VehicleBodyTest, AcceleratesBrakesAndReverses) {
  VehicleBody& car = BuildGenericCar(scene(), {0, 0.5f, 0});
  Seconds(1);
  car.throttle = 1;
  Seconds(4);
  EXPECT_GT(car.forwardSpeedKmh(), 30.0f);
  EXPECT_GT(car.transform().position().z, 10.0f) << "forward is +z";
  EXPECT_NEAR(car.transform().position().x, 0.0f, 0.2f) << "straight";
  EXPECT_GT(car.wheelRollRadians(2), 10.0f) << "wheels roll forward";

  car.throttle = 0;
  car.brake = 1;
  const bool stopped = engine.RunUntil([&] { return car.speedKmh() < 0.5f; }, 5 * 60);
  EXPECT_TRUE(stopped) << car.speedKmh();

  // Reverse starts from near standstill, so the six seconds measure reverse drive and not the end
  // of the braking.
  car.brake = 0;
  car.throttle = -1;
  Seconds(6);
  EXPECT_LT(car.forwardSpeedKmh(), -10.0f);
  EXPECT_LT(car.forwardSpeedKmh(), 0.0f);
  EXPECT_GT(car.forwardSpeedKmh(), -(car.params.reverseTopSpeedKmh + 3)) << "reverse is capped";
}

TEST_F(VehicleBodyTest, FullLockTurnsRightInAPlausibleCircle) {
  VehicleBody& car = BuildGenericCar(scene(), {0, 0.5f, 0});
  Seconds(1);
  car.steering = 1;
  float minX = 1e9f, maxX = -1e9f;
  int frame = 0;
  Drive(20, [&] {
    // Throttle only below 10 km/h holds a slow, nearly even speed, so tyre slip widens the circle
    // little.
    car.throttle = car.speedKmh() < 10 ? 0.4f : 0.0f;
    const glm::vec3 p = car.transform().position();
    // The first 300 frames, getting up to speed, are left out. The other 15 s at about 2.8 m/s
    // cover some 42 m, more than the 30 m round a 9.4 m circle, so the extremes of x span its
    // diameter.
    if (++frame > 5 * 60) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
  });
  EXPECT_NEAR(car.steerAngleDegrees(0), 35.0f, 0.5f);
  EXPECT_GT(maxX, 3.0f) << "positive steering turns right (+x)";
  const float diameter = maxX - minX;
  // Wheelbase 2.7 m at 35 degrees: about 2 * 2.7 / sin(35) = 9.4 m, a little more with tyre slip.
  EXPECT_GT(diameter, 7.0f);
  EXPECT_LT(diameter, 16.0f);
  RecordProperty("turning_circle_m", std::to_string(diameter));
}

TEST_F(VehicleBodyTest, HoldsStillWithBrakeAndOnASlopeWithHandbrake) {
  struct Case {
    const char* what;
    float slope;  // rise over run
    float brake, handbrake;
  } cases[] = {{"brake on the flat", 0, 1, 0}, {"no input on the flat", 0, 0, 0}, {"handbrake on 10%", 0.1f, 0, 1}};
  for (const Case& c : cases) {
    Engine e(testsupport::TestEngineConfig());
    e.log().SetConsoleLevel(spdlog::level::warn);
    PhysicsSystem::Install(e);
    // For 10% the angle is atan(0.1) = 5.7 degrees; the minus sign is what lifts the +z side.
    const glm::quat tilt = glm::angleAxis(-std::atan(c.slope), glm::vec3(1, 0, 0));  // rises towards +z
    auto& ground = testsupport::MeshGround(e.activeScene(), 200.0f, 20);
    ground.transform().SetRotation(tilt);
    VehicleBody& car = BuildGenericCar(e.activeScene(), tilt * glm::vec3(0, 0.5f, 0), tilt);
    car.brake = c.brake;
    car.handbrake = c.handbrake;
    e.RunFrames(120);  // settling on the springs
    const glm::vec3 start = car.transform().position();
    e.RunFrames(5 * 60);
    // The tighter of the two limits: 0.05 km/h kept up for five seconds would be 7 cm, so a creep
    // that passes the speed check fails here.
    EXPECT_LT(glm::length(car.transform().position() - start), 0.02f) << c.what;
    EXPECT_LT(car.speedKmh(), 0.05f) << c.what;
  }
}

TEST_F(VehicleBodyTest, TeleportStopsAllMotion) {
  VehicleBody& car = BuildGenericCar(scene(), {0, 0.5f, 0});
  car.throttle = 1;
  Seconds(3);
  car.throttle = 0;
  const glm::quat facingRight = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  car.Teleport({50, 0.3f, 50}, facingRight);
  // Read with no frame in between, so Teleport itself must clear the speed; the second that
  // follows shows whether anything left over moves the car.
  EXPECT_LT(car.speedKmh(), 0.01f);
  Seconds(1);
  EXPECT_NEAR(car.transform().position().x, 50.0f, 0.05f);
  EXPECT_NEAR(car.transform().position().z, 50.0f, 0.05f);
  EXPECT_NEAR(car.transform().forward().x, 1.0f, 1e-3f);
  EXPECT_LT(car.speedKmh(), 0.1f);
}

TEST_F(VehicleBodyTest, BadInputsAreReadAsZeroAndMissingBodyIsLogged) {
  LogCapture capture(engine.log());
  VehicleBody& car = BuildGenericCar(scene(), {0, 0.5f, 0});
  car.throttle = std::nanf("");
  car.steering = INFINITY;
  car.creep = -INFINITY;
  Seconds(1);
  EXPECT_TRUE(capture.Contains("input not a number"));
  EXPECT_LT(car.speedKmh(), 0.5f);
  auto& lonely = scene().CreateObject("NoBody").AddComponent<VehicleBody>();
  lonely.wheels.push_back({});
  Seconds(0.1f);
  EXPECT_TRUE(capture.Contains("needs a Rigidbody"));
}

TEST_F(VehicleBodyTest, EngineNoteRisesWithSpeedAndPicksReverse) {
  VehicleBody& car = BuildGenericCar(scene(), {0, 0.5f, 0});
  auto& sound = car.object().AddComponent<EngineSound>();
  Seconds(1);
  const float idle = sound.rpm;
  car.throttle = 1;
  Seconds(1.5f);
  EXPECT_EQ(sound.currentGear, 1);
  EXPECT_GT(sound.rpm, idle + 500);
  car.throttle = 0;
  car.brake = 1;
  engine.RunUntil([&] { return car.speedKmh() < 0.5f; }, 300);
  car.brake = 0;
  car.throttle = -1;
  Seconds(1);
  EXPECT_EQ(sound.currentGear, -1);
}

// The same inputs over the same fixed steps give the same pose, whatever the frame rate.
std::uint64_t FinalPoseHash(float frameTime, int frames) {
  EngineConfig config = testsupport::TestEngineConfig();
  config.fixedFrameTime = frameTime;
  Engine e(config);
  e.log().SetConsoleLevel(spdlog::level::warn);
  PhysicsSystem::Install(e);
  testsupport::MeshGround(e.activeScene(), 400.0f, 40);
  testsupport::Box(e.activeScene(), "Kerb", {3, 0.1f, 12}, {2, 0.2f, 6});
  VehicleBody& car = BuildGenericCar(e.activeScene(), {0, 0.4f, 0});
  car.throttle = 1;
  car.steering = 0.3f;
  e.RunFrames(frames);
  const glm::vec3 p = car.transform().position();
  const glm::quat q = car.transform().rotation();
  float values[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
  std::uint64_t h = 1469598103934665603ull;
  unsigned char bytes[sizeof values];
  std::memcpy(bytes, values, sizeof values);
  // Works on the raw bytes, so a change in the last bit of one float gives another hash. That
  // makes the comparison exact, where a tolerance would hide a slow drift.
  for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  // Guards against an empty pass: a car that stood still would hash alike at every frame rate.
  EXPECT_GT(glm::length(p), 5.0f) << "it drove";
  return h;
}

TEST(VehicleDeterminism, SameStepsSamePoseAtAnyFrameRate) {
  // Every run covers two seconds: 120 / 60, 60 / 30 and 240 / 120. Other frame counts would end at
  // another step and differ for that reason alone.
  const std::uint64_t at60 = FinalPoseHash(1.0f / 60.0f, 120);
  EXPECT_EQ(FinalPoseHash(1.0f / 60.0f, 120), at60) << "another engine, same run";
  EXPECT_EQ(FinalPoseHash(1.0f / 30.0f, 60), at60) << "two steps per frame";
  EXPECT_EQ(FinalPoseHash(1.0f / 120.0f, 240), at60) << "a step every other frame";
}

}  // namespace
