// Handling on real physics: a tuned car on flat ground, driven through its CarController with
// scripted keys. What matters for parking: pulling away reaches parking pace within about a second
// without shooting off, a held brake holds the car, and the automatic gearbox only reverses once the
// car has stopped.

#include <gtest/gtest.h>

#include <cmath>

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

class HandlingTest : public testsupport::EngineTest {
 protected:
  HandlingTest() : input(InputSystem::Install(engine, false)) {
    platform::physics::PhysicsSystem::Install(engine);
    // The ground's mesh must be set before its collider joins the world.
    auto authoring = scene().BeginAuthoring();
    testsupport::MeshGround(scene(), 400.0f);
  }

  // A catalogue car standing at `x` on the ground, settled on its springs.
  CarController& SpawnCar(int carIndex, float x = 0.0f) {
    const CarFigures f = content::cars::FiguresOf(*content::cars::FindCarSpec(carIndex));
    const HandlingFigures h = HandlingFor(f);
    auto& car = scene().CreateObject("Car");
    {
      auto authoring = scene().BeginAuthoring();
      car.transform().SetPosition({x, 0.05f, 0.0f});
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

  InputSystem& input;
};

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

TEST_F(HandlingTest, AutomaticBrakesToAStopBeforeReversing) {
  CarController& car = SpawnCar(kQ7);
  input.scripted().KeyDown(Key::W);
  engine.RunFrames(60);
  input.scripted().KeyUp(Key::W);
  input.scripted().KeyDown(Key::S);
  engine.RunFrames(3);
  EXPECT_EQ(car.currentGear(), CarController::kFirstGear) << "still rolling forward: the brake brakes";
  EXPECT_GT(Body(car).brake, 0.9f);

  ASSERT_TRUE(engine.RunUntil([&] { return car.currentGear() == CarController::kReverseGear; }, 180));
  EXPECT_LT(car.speed, 4.0f) << "reverse only engages near a standstill";
  engine.RunFrames(60);
  EXPECT_LT(Body(car).forwardSpeedKmh(), -2.0f) << "holding the brake then backs the car up";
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
