#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/scenes/DrivingTestScene.h"
#include "platform/input/InputSystem.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/CarCatalogue.h"
#include "support/GameFixture.h"

namespace {

using platform::input::Key;

class DrivingTestSceneTest : public testsupport::GameTest {
 protected:
  platform::SceneObject* SpawnCar(int carIndex) {
    prefs().SetInt("carSel", carIndex);
    Load(content::kParkingCityName);
    engine.RunFrames(30);  // settle on the springs
    return engine.FindWithTag("Player2");
  }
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
