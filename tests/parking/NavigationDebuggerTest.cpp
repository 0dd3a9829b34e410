// The route guide on its marker, on a small world with a wall across it: the line follows the agent's
// path and is switched off when there is none, it refreshes every `interval` frames (and 0.2 s after
// start) while the marker moves to the car, and the map's icon follows the car facing its cube.

#include <gtest/gtest.h>

#include <cmath>

#include "parking/NavigationDebugger.h"
#include "platform/nav/NavFixture.h"
#include "platform/nav/NavMeshSurface.h"
#include "state/ContentNames.h"
#include "support/EngineFixture.h"

namespace {

using testsupport::NavWorld;

class NavigationDebuggerTest : public testsupport::EngineTest {
 protected:
  NavigationDebuggerTest() {
    scene().CreateObject("NavMesh").AddComponent<platform::nav::NavMeshSurface>().SetMesh(NavWorld::Mesh());
    car = &scene().CreateObject("Car");
    car->SetTag(std::string(state::kPlayerCarTag));
    car->transform().SetPosition(NavWorld::kWest);
    cube = &scene().CreateObject(std::string(state::kIconOrientationName), car);
    cube->transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    icon = &scene().CreateObject("Icon");
    target = &scene().CreateObject("RouteTarget");
    target->transform().SetPosition(NavWorld::kEast + glm::vec3(0.0f, -0.3f, 0.0f));  // under the surface

    marker = &scene().CreateObject(std::string(state::kRouteGuideMarkerName));
    marker->transform().SetPosition(NavWorld::kWest + glm::vec3(0.0f, 0.0f, -5.0f));
    agent = &marker->AddComponent<platform::nav::NavMeshAgent>();
    auto& nav = marker->AddComponent<parking::NavScript>();
    nav.target = *target;
    line = &marker->AddComponent<platform::render::LineRenderer>();
    guide = &marker->AddComponent<parking::NavigationDebugger>();
    guide->agentToDebug = *agent;
    guide->minimapPlayerIcon = *icon;
  }

  platform::SceneObject* car = nullptr;
  platform::SceneObject* cube = nullptr;
  platform::SceneObject* icon = nullptr;
  platform::SceneObject* target = nullptr;
  platform::SceneObject* marker = nullptr;
  platform::nav::NavMeshAgent* agent = nullptr;
  platform::render::LineRenderer* line = nullptr;
  parking::NavigationDebugger* guide = nullptr;
};

TEST_F(NavigationDebuggerTest, TheLineShowsThePathRoundTheWallAndIsOffWithoutOne) {
  engine.RunFrames(1);
  EXPECT_TRUE(agent->isStopped) << "the marker never walks";
  EXPECT_FLOAT_EQ(line->startWidth, 10.0f);
  EXPECT_EQ(line->startColor, glm::vec4(1.0f, 0.9215686f, 0.0156863f, 1.0f));
  engine.RunFrames(12);  // 0.2 s
  ASSERT_TRUE(line->enabled());
  ASSERT_GE(line->points.size(), 3u) << "round an end of the wall, not through it";
  EXPECT_EQ(line->points, agent->corners());
  EXPECT_NEAR(line->points.back().x, NavWorld::kEast.x, 0.5f);

  // The target out of reach: at the next refresh the line goes off; back in reach, it comes back.
  target->transform().SetPosition(NavWorld::kIsland);
  const int toRefresh = guide->interval - static_cast<int>(engine.time().frameCount() % guide->interval);
  engine.RunFrames(toRefresh);
  EXPECT_FALSE(line->enabled());
  target->transform().SetPosition(NavWorld::kEast);
  engine.RunFrames(guide->interval);
  EXPECT_TRUE(line->enabled());
}

TEST_F(NavigationDebuggerTest, EachRefreshMovesTheMarkerToTheCarAndTheIconFollowsIt) {
  engine.RunFrames(2);
  // The car drives on; the marker follows at the next refresh, the icon every frame.
  car->transform().SetPosition({-15.0f, 0.0f, 20.0f});
  car->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing east: the cube is east of it
  engine.RunFrames(1);
  EXPECT_EQ(icon->transform().position(), car->transform().position());
  EXPECT_NEAR(icon->transform().eulerAngles().y, 90.0f, 0.5f);
  const int toRefresh = guide->interval - static_cast<int>(engine.time().frameCount() % guide->interval);
  if (toRefresh > 1) {
    engine.RunFrames(toRefresh - 1);
    EXPECT_NE(marker->transform().position(), car->transform().position()) << "not before the refresh";
  }
  engine.RunFrames(1);
  EXPECT_EQ(marker->transform().position(), car->transform().position());

  // An interval of 1 refreshes every frame.
  guide->interval = 1;
  car->transform().SetPosition({-20.0f, 0.0f, -20.0f});
  engine.RunFrames(1);
  EXPECT_EQ(marker->transform().position(), car->transform().position());
}

}  // namespace
