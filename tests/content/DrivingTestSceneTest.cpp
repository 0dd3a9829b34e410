/*
 * Drives the car on the test track with scripted keys, running the engine frame by frame, and
 * reads the outcome from the car's position, speed and wheel contacts. SpawnCar writes the car
 * choice to prefs before it loads the scene, and the key presses follow once the springs have
 * settled. Frames stand for time at 60 to the second. A key stays down until it is released, so
 * gas and steering can be held together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/scenes/DrivingTestScene.h"
#include "parking/CrashManager.h"
#include "parking/RayScript.h"
#include "platform/input/InputSystem.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/CarCatalogue.h"
#include "state/ContentNames.h"
#include "support/GameFixture.h"

namespace {

using platform::input::Key;

class DrivingTestSceneTest : public testsupport::GameTest {
 protected:
  // Returns null when the choice gives no car, as index 0 does. Each call loads the scene again,
  // so fetch components anew from the returned object.
  platform::SceneObject* SpawnCar(int carIndex) {
    prefs().SetInt("carSel", carIndex);
    Load(state::kTestTrackScene);
    engine.RunFrames(30);  // settle on the springs
    return engine.FindWithTag("Player2");
  }
  // The extra frame after the release lets the engine run once with the key up before the caller
  // reads anything.
  void Hold(Key key, int frames) {
    backends.input->scripted().KeyDown(key);
    engine.RunFrames(frames);
    backends.input->scripted().KeyUp(key);
    engine.RunFrames(1);
  }
};

TEST_F(DrivingTestSceneTest, EveryCarSpawnsAtTheStartAndDrives) {
  for (int car = 1; car <= state::kCarCount; ++car) {
    SCOPED_TRACE(std::string(state::FindCar(car)->modelName));
    platform::SceneObject* root = SpawnCar(car);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(engine.FindAllWithTag("Player2").size(), 1u);
    auto* controller = root->GetComponent<platform::vehicle::CarController>();
    auto* body = root->GetComponent<platform::vehicle::VehicleBody>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(body, nullptr);
    // A test drive is driving only: no parking detector, no crash counter.
    EXPECT_EQ(root->FindChild("RayFL")->GetComponent<parking::RayScript>(), nullptr);
    EXPECT_EQ(root->GetComponent<parking::CrashManager>(), nullptr);
    const glm::vec3 start = root->transform().position();
    EXPECT_NEAR(start.x, content::kCarStartX, 0.05f);
    EXPECT_NEAR(start.z, content::kCarStartZ, 0.05f) << "standing still where it was placed";
    EXPECT_NEAR(start.y, 0.0f, 0.15f) << "on its wheels, not sunk or floating";
    for (int w = 0; w < body->wheelCount(); ++w) EXPECT_TRUE(body->wheelOnGround(w)) << "wheel " << w;

    Hold(Key::W, 120);  // two seconds of gas
    const glm::vec3 driven = root->transform().position();
    EXPECT_GT(controller->speed, 8.0f);
    EXPECT_GT(driven.z - start.z, 4.0f) << "forward is +z";
    EXPECT_LT(std::abs(driven.x - start.x), 0.5f) << "straight without steering";

    // Holding S past the stop engages Reverse, so a reading after a fixed time could find the car
    // moving again. The lowest speed seen is kept instead, for at most 240 frames, four seconds.
    float slowest = controller->speed;
    backends.input->scripted().KeyDown(Key::S);
    for (int i = 0; i < 240 && slowest > 0.5f; ++i) {
      engine.RunFrames(1);
      slowest = std::min(slowest, controller->speed);
    }
    backends.input->scripted().KeyUp(Key::S);
    EXPECT_LT(slowest, 0.5f) << "the brake stops it";
  }
}

TEST_F(DrivingTestSceneTest, SteeringTurnsTheCarAndNoCarMeansNoSpawn) {
  platform::SceneObject* root = SpawnCar(14);
  ASSERT_NE(root, nullptr);
  const glm::vec3 start = root->transform().position();
  backends.input->scripted().KeyDown(Key::D);
  // D stays down while Hold works W, so the car steers through all 150 frames.
  Hold(Key::W, 150);
  EXPECT_GT(root->transform().position().x - start.x, 1.0f) << "D steers right (+x)";

  EXPECT_EQ(SpawnCar(0), nullptr);
  EXPECT_EQ(Label("CarNameText"), "PICK A CAR");
  Click("NextCarButton");
  engine.RunFrames(2);
  EXPECT_EQ(prefs().GetInt("carSel"), 1);
  engine.RunFrames(30);
  EXPECT_NE(engine.FindWithTag("Player2"), nullptr);
  EXPECT_EQ(Label("CarNameText"), std::string(state::FindCar(1)->modelName));
}

}  // namespace

namespace {

// Full lock at walking pace: the path of the outer front wheel is the kerb-to-kerb turning circle.
TEST_F(DrivingTestSceneTest, FullLockTurnsInACarsTurningCircle) {
  for (int car = 1; car <= state::kCarCount; ++car) {
    SCOPED_TRACE(std::string(state::FindCar(car)->modelName));
    platform::SceneObject* root = SpawnCar(car);
    ASSERT_NE(root, nullptr);
    auto* controller = root->GetComponent<platform::vehicle::CarController>();
    const glm::vec3 outerFrontLS = root->GetComponent<platform::vehicle::VehicleBody>()->wheels[0].connectionLS;
    auto& script = backends.input->scripted();
    script.KeyDown(Key::D);
    // The box starts inside out, so the first sampled point sets both corners.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    // Forty seconds leave about 32 to measure in. Even at 6 km/h, 1.67 m/s, that is some 53 m of
    // road, more than the 39 m round a 12.5 m circle, so the box sees a whole turn.
    for (int frame = 0; frame < 60 * 40; ++frame) {
      // Creep forward at 6..9 km/h.
      if (controller->speed < 6.0f) script.KeyDown(Key::W);
      // Between 6 and 9 W keeps its last state, which stops the key from flickering round a single
      // limit.
      if (controller->speed > 9.0f) script.KeyUp(Key::W);
      engine.RunFrames(1);
      if (frame > 60 * 8) {  // once the steering has settled
        const glm::vec3 p = root->transform().TransformPoint(outerFrontLS);
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
      }
    }
    script.KeyUp(Key::W);
    script.KeyUp(Key::D);
    // A closed circle is as wide as it is long, so the longer side of its box is the diameter.
    const float diameter = std::max(hi.x - lo.x, hi.y - lo.y);
    EXPECT_GT(diameter, 10.0f);
    EXPECT_LT(diameter, 12.5f);
  }
}

}  // namespace
