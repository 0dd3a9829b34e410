// Handling on real physics: a tuned car on flat ground or a ramp, driven through its CarController
// with scripted keys. What matters for parking: pulling away reaches parking pace within about a
// second without shooting off; a released car slows down like a real one and creeps at a walking
// pace in gear; the brake stops the car and holds it, and reverse needs a fresh press (or a held
// one) at a standstill; Park holds on a ramp.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/cars/CarSpecs.h"
#include "content/cars/DriveKit.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTestScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleBody.h"
#include "platform/vehicle/VehicleTuning.h"
#include "support/EngineFixture.h"

namespace {

using platform::input::InputSystem;
using platform::input::Key;
using namespace platform::vehicle;

constexpr int kQ7 = 5, kVito = 15, kHuracan = 19;

// A test track: a headless engine with physics and scripted keys, on ground flat or rising.
class Track {
 public:
  Track() : engine(testsupport::TestEngineConfig()), input(InputSystem::Install(engine, false)) {
    engine.log().SetConsoleLevel(spdlog::level::warn);
    platform::physics::PhysicsSystem::Install(engine);
  }

  platform::Scene& scene() { return engine.activeScene(); }

  // The ground, flat or rising towards +z by `slope` (rise over run); made with the first car unless
  // a test makes it first.
  void Ground(float slope = 0.0f) {
    if (ground_) return;
    tilt_ = glm::angleAxis(-std::atan(slope), glm::vec3(1, 0, 0));
    // The ground's mesh and pose must be set before its collider joins the world.
    auto authoring = scene().BeginAuthoring();
    testsupport::MeshGround(scene(), 400.0f).transform().SetRotation(tilt_);
    ground_ = true;
  }

  // A catalogue car standing at `x` on the ground, settled on its springs (held by the handbrake
  // meanwhile), facing +z or, `downhill`, -z.
  CarController& SpawnCar(int carIndex, float x = 0.0f, bool downhill = false) {
    Ground();
    const CarFigures f = content::cars::FiguresOf(*content::cars::FindCarSpec(carIndex));
    const HandlingFigures h = HandlingFor(f);
    auto& car = scene().CreateObject("Car");
    {
      auto authoring = scene().BeginAuthoring();
      const glm::quat facing = downhill ? glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)) : glm::quat();
      car.transform().SetPositionAndRotation(tilt_ * glm::vec3(x, 0.05f, 0.0f), tilt_ * facing);
      auto& rb = car.AddComponent<platform::physics::Rigidbody>();
      const VehicleParams params = TuningFor(f);
      rb.mass = params.massKg;
      rb.centerOfMass = params.centreOfMassLS;
      auto& chassis = car.AddComponent<platform::physics::BoxCollider>();
      chassis.size = {f.widthM, 0.6f * f.heightM, f.lengthM};
      chassis.center = {0.0f, h.wheelRadiusM + 0.3f * f.heightM, 0.0f};
      auto& body = car.AddComponent<VehicleBody>();
      body.params = params;
      body.wheels = WheelsFor(f, h.wheelRadiusM);
      car.AddComponent<CarController>();
    }
    CarController& controller = *car.GetComponent<CarController>();
    controller.handbrakeInput = 1.0f;
    engine.RunFrames(60);
    controller.handbrakeInput = 0.0f;
    return controller;
  }

  static VehicleBody& Body(CarController& c) { return *c.object().GetComponent<VehicleBody>(); }
  static float Z(CarController& c) { return c.transform().position().z; }
  // Distance along the car's own axis (forward positive).
  static float Along(CarController& c) { return glm::dot(c.transform().position(), c.transform().forward()); }

  // Full gas until the car reaches `kmh`, then every key let go.
  void DriveUpTo(CarController& car, float kmh) {
    input.scripted().KeyDown(Key::W);
    EXPECT_TRUE(engine.RunUntil([&] { return car.speed >= kmh; }, 20 * 60)) << car.speed;
    input.scripted().KeyUp(Key::W);
  }
  // Seconds (frames of 1/60 s) until `done`; a huge value when it does not come within `limit`.
  float SecondsUntil(const std::function<bool()>& done, float limit = 20.0f) {
    const int frames = static_cast<int>(limit * 60.0f);
    for (int i = 0; i < frames; ++i) {
      if (done()) return static_cast<float>(i) / 60.0f;
      engine.RunFrames(1);
    }
    return 1e9f;
  }

  platform::Engine engine;
  InputSystem& input;

 private:
  bool ground_ = false;
  glm::quat tilt_{1, 0, 0, 0};
};

class HandlingTest : public ::testing::Test, public Track {};

TEST_F(HandlingTest, FullThrottleReachesParkingPaceInAboutASecond) {
  CarController& car = SpawnCar(kQ7);
  ASSERT_LT(car.speed, 0.5f) << "the car must settle on its wheels before the test";
  input.scripted().KeyDown(Key::W);
  engine.RunFrames(30);
  const float halfSecond = car.speed;
  engine.RunFrames(30);
  const float oneSecond = car.speed;
  EXPECT_GT(halfSecond, 3.0f);
  EXPECT_GT(oneSecond, 8.0f) << "pulls away briskly";
  EXPECT_LT(oneSecond, 25.0f) << "but stays at a pace that can stop on a bay line";
  EXPECT_GT(Body(car).forwardSpeedKmh(), 0.0f);
  EXPECT_EQ(car.currentGear(), CarController::kFirstGear);
  // Straight ahead with no steering: the car keeps its lane.
  EXPECT_LT(std::abs(car.transform().position().x), 0.2f);
}

TEST_F(HandlingTest, QuickCarsPullAwayFasterThanHeavyOnes) {
  CarController& huracan = SpawnCar(kHuracan, -10.0f);
  CarController& vito = SpawnCar(kVito, 10.0f);
  input.scripted().KeyDown(Key::W);
  engine.RunFrames(60);
  EXPECT_GT(huracan.speed, vito.speed + 2.0f);
  EXPECT_GT(vito.speed, 5.0f) << "even the van gets going within a second";
}

TEST_F(HandlingTest, HeldBrakeHoldsTheCarInDrive) {
  CarController& car = SpawnCar(kQ7);
  car.semiAutomaticGear = true;
  car.GearChange(CarController::kFirstGear);
  const float start = Z(car);
  input.scripted().KeyDown(Key::S);
  engine.RunFrames(120);
  EXPECT_LT(car.speed, 0.5f);
  EXPECT_NEAR(Z(car), start, 0.05f) << "no creep with the brake held";

  // Brake and handbrake both held against full gas: the car stays put.
  car.handbrakeControlPressed = true;
  input.scripted().KeyDown(Key::W);
  engine.RunFrames(60);
  EXPECT_NEAR(Z(car), start, 0.3f);
}

TEST_F(HandlingTest, ReleasedCarSlowsLikeARealOneAndTheBrakeStopsItShort) {
  // From each speed: let go in Park (the lever's P: no drive, no creep) and time the coast to rest;
  // let go in Drive and time the slowing to the creep's pace; and brake fully, for the distance.
  struct Case {
    float kmh;
    float coastMinS, coastMaxS;  // to rest in Park
  };
  const std::vector<Case> cases = {{10, 1.0f, 3.0f}, {20, 2.5f, 4.5f}, {30, 4.0f, 6.0f}, {50, 5.5f, 9.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kmh)) + " km/h");
    // Each run on a track of its own, so one car's roll-out never meets the next.
    Track coast, creep, brake;
    CarController& parkCar = coast.SpawnCar(kQ7);
    coast.DriveUpTo(parkCar, c.kmh);
    parkCar.neutralGear = true;
    const float start = Along(parkCar);
    const float toRest = coast.SecondsUntil([&] { return parkCar.speed < 0.3f; });
    const float coastMetres = Along(parkCar) - start;
    EXPECT_GE(toRest, c.coastMinS);
    EXPECT_LE(toRest, c.coastMaxS);

    CarController& driveCar = creep.SpawnCar(kQ7);
    creep.DriveUpTo(driveCar, c.kmh);
    const float toCreep = creep.SecondsUntil([&] { return driveCar.speed < 7.5f; });
    EXPECT_LT(toCreep, toRest) << "in Drive it slows the same way down to the creep";
    creep.engine.RunFrames(120);
    EXPECT_NEAR(driveCar.signedSpeed(), 6.0f, 1.0f) << "and creeps on";

    CarController& brakeCar = brake.SpawnCar(kQ7);
    brake.DriveUpTo(brakeCar, c.kmh);
    const float from = Along(brakeCar);
    brake.input.scripted().KeyDown(Key::S);
    const float braking = brake.SecondsUntil([&] { return brakeCar.speed < 0.3f; });
    const float brakeMetres = Along(brakeCar) - from;
    const float v = c.kmh / 3.6f;
    EXPECT_LT(braking, 0.5f * toRest) << "the brake is much quicker";
    EXPECT_LT(brakeMetres, v * v / (2.0f * 0.6f * 9.81f) + 0.5f) << "at least 0.6 g";
    EXPECT_LT(brakeMetres, 0.4f * coastMetres);
    RecordProperty("coast_" + std::to_string(static_cast<int>(c.kmh)) + "kmh",
                   std::to_string(toRest) + " s " + std::to_string(coastMetres) + " m; braked " +
                       std::to_string(braking) + " s " + std::to_string(brakeMetres) + " m; to creep " +
                       std::to_string(toCreep) + " s");
  }
}

TEST_F(HandlingTest, TheBrakeStopsAndHoldsAndReverseNeedsAFreshPress) {
  CarController& car = SpawnCar(kQ7);
  DriveUpTo(car, 15.0f);
  input.scripted().KeyDown(Key::S);
  engine.RunFrames(3);
  EXPECT_EQ(car.gearLetter(), 'D') << "still rolling forward: the brake brakes";
  EXPECT_GT(Body(car).brake, 0.9f);
  ASSERT_TRUE(engine.RunUntil([&] { return car.speed < 0.3f; }, 120));

  // The press that stopped the car holds it there: a short hold keeps Drive and the car still.
  const float stoppedAt = Z(car);
  engine.RunFrames(18);
  EXPECT_EQ(car.gearLetter(), 'D');
  EXPECT_NEAR(Z(car), stoppedAt, 0.05f);
  input.scripted().KeyUp(Key::S);
  engine.RunFrames(1);
  EXPECT_EQ(car.gearLetter(), 'D') << "a tap that stopped the car leaves it in Drive";

  // Pressed again at a standstill: reverse at once, shown, and backing at a parking pace.
  input.scripted().KeyDown(Key::S);
  engine.RunFrames(1);
  EXPECT_EQ(car.gearLetter(), 'R');
  EXPECT_EQ(car.currentGear(), CarController::kReverseGear);
  engine.RunFrames(4 * 60);
  EXPECT_LT(car.signedSpeed(), -12.0f);
  EXPECT_GT(car.signedSpeed(), -16.5f) << "reverse tops out at about 15 km/h";

  // Gas while backing brakes; held at the standstill it brings Drive after half a second.
  input.scripted().KeyUp(Key::S);
  input.scripted().KeyDown(Key::W);
  ASSERT_TRUE(engine.RunUntil([&] { return car.speed < 0.3f; }, 120));
  EXPECT_EQ(car.gearLetter(), 'R');
  ASSERT_TRUE(engine.RunUntil([&] { return car.gearLetter() == 'D'; }, 60));
  engine.RunFrames(30);
  EXPECT_GT(car.signedSpeed(), 2.0f);
}

TEST_F(HandlingTest, ShortBrakeTapsWhileCreepingNeverSendTheCarTheWrongWay) {
  CarController& car = SpawnCar(kQ7);
  input.scripted().KeyDown(Key::W);
  engine.RunFrames(6);
  input.scripted().KeyUp(Key::W);
  engine.RunFrames(180);
  ASSERT_GT(car.signedSpeed(), 4.0f) << "creeping forward";
  for (int tap = 0; tap < 4; ++tap) {
    input.scripted().KeyDown(Key::S);
    engine.RunFrames(10);
    input.scripted().KeyUp(Key::S);
    engine.RunFrames(50);
    EXPECT_EQ(car.gearLetter(), 'D') << "tap " << tap;
    EXPECT_GT(car.signedSpeed(), 0.0f) << "tap " << tap;
  }
}

TEST_F(HandlingTest, CreepsAtAWalkingPaceInGearOnlyWithNoPedal) {
  struct Case {
    std::string name{};
    std::vector<Key> press{};  // a moment of these first (to pick a gear), then let go
    std::vector<Key> hold{};   // held throughout after that
    bool semiAutomatic = false;
    int gear = 0;
    bool park = false, handbrake = false;
    float minKmh = 0, maxKmh = 0;  // signed, after four seconds
  };
  const std::vector<Case> cases = {
      {.name = "standing at the start", .minKmh = -0.3f, .maxKmh = 0.3f},
      {.name = "Drive after a touch of gas", .press = {Key::W}, .minKmh = 5, .maxKmh = 7},
      {.name = "Reverse after a touch of brake", .press = {Key::S}, .minKmh = -7, .maxKmh = -5},
      {.name = "lever in Drive", .semiAutomatic = true, .minKmh = 5, .maxKmh = 7},
      {.name = "lever in Reverse", .semiAutomatic = true, .gear = -1, .minKmh = -7, .maxKmh = -5},
      {.name = "lever in Park", .semiAutomatic = true, .park = true, .minKmh = -0.3f, .maxKmh = 0.3f},
      {.name = "handbrake on in Drive", .press = {Key::W}, .handbrake = true, .minKmh = -0.3f, .maxKmh = 0.3f},
      {.name = "brake held in Drive", .hold = {Key::S}, .semiAutomatic = true, .minKmh = -0.3f, .maxKmh = 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Track run;
    CarController& car = run.SpawnCar(kQ7);
    car.semiAutomaticGear = c.semiAutomatic;
    car.GearChange(c.gear);
    car.neutralGear = c.park;
    for (Key k : c.press) run.input.scripted().KeyDown(k);
    run.engine.RunFrames(2);
    for (Key k : c.press) run.input.scripted().KeyUp(k);
    for (Key k : c.hold) run.input.scripted().KeyDown(k);
    car.handbrakeControlPressed = c.handbrake;
    run.engine.RunFrames(4 * 60);
    EXPECT_GE(car.signedSpeed(), c.minKmh);
    EXPECT_LE(car.signedSpeed(), c.maxKmh);
  }
}

TEST_F(HandlingTest, ParkHoldsOnARampAndTheCreepClimbsIt) {
  Ground(0.15f);  // steeper than any pad's ramp
  // Facing down the ramp: the automatic gearbox held since the start, and the lever in Park.
  CarController& held = SpawnCar(kQ7, -10.0f, /*downhill=*/true);
  CarController& lever = SpawnCar(kQ7, 0.0f, /*downhill=*/true);
  lever.semiAutomaticGear = true;
  lever.neutralGear = true;
  // Facing up it: the lever in Drive, no pedal.
  CarController& creeper = SpawnCar(kQ7, 10.0f);
  creeper.semiAutomaticGear = true;
  creeper.GearChange(CarController::kFirstGear);
  const glm::vec3 heldAt = held.transform().position(), leverAt = lever.transform().position();
  const float creepFrom = Along(creeper);
  engine.RunFrames(5 * 60);
  EXPECT_EQ(held.gearLetter(), 'P');
  EXPECT_EQ(lever.gearLetter(), 'P');
  EXPECT_EQ(creeper.gearLetter(), 'D');
  EXPECT_LT(glm::distance(held.transform().position(), heldAt), 0.05f);
  EXPECT_LT(glm::distance(lever.transform().position(), leverAt), 0.05f);
  EXPECT_GT(Along(creeper) - creepFrom, 3.0f) << "the creep climbs the ramp";
}

TEST_F(HandlingTest, SteeringLockShrinksWithSpeed) {
  CarController& car = SpawnCar(kHuracan);
  VehicleBody& body = Body(car);
  const float fullLock = body.params.maxSteerDegrees;
  auto frontAngle = [&] { return std::abs(body.steerAngleDegrees(kFrontLeft)); };
  input.scripted().KeyDown(Key::D);
  engine.RunFrames(40);
  EXPECT_NEAR(frontAngle(), fullLock, 0.5f) << "full lock at parking pace";
  input.scripted().KeyUp(Key::D);
  input.scripted().KeyDown(Key::W);
  engine.RunUntil([&] { return car.speed > 60.0f; }, 900);
  ASSERT_GT(car.speed, 60.0f);
  input.scripted().KeyDown(Key::D);
  engine.RunFrames(40);
  EXPECT_LT(frontAngle(), 0.75f * fullLock) << "a full key press at speed must not spin the car";
  EXPECT_GT(frontAngle(), 0.3f * fullLock) << "but the car still turns";
}

}  // namespace
