// The fixed views of the city: each looks out over open street or lot from above the drivable
// ground (never from inside or into a building), and a scene holding a view keeps its camera there
// while the player's car arrives and the game runs.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/city/CityLayout.h"
#include "content/scenes/CityViews.h"
#include "content/scenes/SceneTable.h"
#include "driving/CameraOrbit.h"
#include "driving/ChaseRig.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/ContentNames.h"
#include "support/GameFixture.h"
#include "support/SharedCity.h"

namespace {

using content::CityView;
using platform::physics::PhysicsWorld;

class CityViewsTest : public testsupport::SharedCity<testsupport::GameTest> {
 protected:
  // The city with the player's car, after the scene behaviours have found it.
  void StartCity(platform::Engine& game) {
    game.prefs().SetInt("carSel", 1);
    ASSERT_TRUE(game.scenes().LoadScene(state::kParkingCityScene));
    game.RunFrames(80);
    ASSERT_NE(game.FindWithTag(state::kPlayerCarTag), nullptr);
  }
};

TEST_F(CityViewsTest, EveryViewLooksOverOpenGroundFromAboveTheStreetsOrALot) {
  StartCity(engine);
  PhysicsWorld& world = PhysicsWorld::For(engine.activeScene());
  for (const content::CityViewName& entry : content::CityViewNames()) {
    SCOPED_TRACE(std::string(entry.name));
    EXPECT_EQ(content::FindCityView(entry.name), entry.view);
    const content::ViewPose pose = content::CityViewPose(Layout(), entry.view);
    content::HoldCityView(engine.activeScene(), Layout(), entry.view);
    platform::SceneObject& eye = Object("MainCamera");
    EXPECT_LT(glm::length(eye.transform().position() - pose.positionWS), 1e-3f);

    // Straight down: the street or a lot, not a roof or a wall's inside.
    const auto below = world.RayCast(pose.positionWS, {0.0f, -1.0f, 0.0f}, 100.0f);
    ASSERT_TRUE(below.has_value());
    EXPECT_EQ(below->object->tag(), state::kRoadTag) << below->object->name();
    EXPECT_GT(below->distance, 2.0f) << "the camera stands above the ground";
    // Ahead: the first thing seen is no building, post or parked car close up.
    const auto ahead = world.RayCast(pose.positionWS, eye.transform().forward(), 600.0f);
    if (ahead && ahead->object->tag() == state::kObstacleTag) {
      EXPECT_GT(ahead->distance, 30.0f) << "looks into " << ahead->object->name();
    }
  }
  EXPECT_FALSE(content::FindCityView("Start").has_value()) << "names are exact";
  EXPECT_EQ(content::CityViewList(), "start, junction, street and lot");
}

TEST_F(CityViewsTest, ASceneHoldingAViewKeepsItsCameraThereWhileTheCarDrivesOff) {
  platform::Engine game(testsupport::TestEngineConfig());
  game.log().SetConsoleLevel(spdlog::level::warn);
  const platform::Backends held = platform::InstallBackends(game, HeadlessOptions());
  content::RegisterScenes(game.scenes(), {.view = CityView::Junction});
  StartCity(game);
  platform::SceneObject* eye = game.Find("MainCamera");
  ASSERT_NE(eye, nullptr);
  EXPECT_FALSE(eye->GetComponent<driving::CameraOrbit>()->enabled());
  EXPECT_FALSE(eye->transform().parent()->object().GetComponent<driving::ChaseRig>()->enabled());
  const content::ViewPose pose = content::CityViewPose(Layout(), CityView::Junction);
  const glm::vec3 looking = platform::Transform::EulerRotation(pose.eulerDegrees) * glm::vec3(0.0f, 0.0f, 1.0f);

  platform::SceneObject* car = game.FindWithTag(state::kPlayerCarTag);
  const glm::vec3 carFrom = car->transform().position();
  held.input->scripted().KeyDown(platform::input::Key::W);
  game.RunFrames(120);
  EXPECT_GT(glm::length(car->transform().position() - carFrom), 2.0f) << "the car drove off";
  EXPECT_LT(glm::length(eye->transform().position() - pose.positionWS), 1e-3f);
  EXPECT_LT(glm::length(eye->transform().forward() - looking), 1e-3f);
}

}  // namespace
