// The route's arrows on the road: where they stand along the path, and that they follow the route
// line (rebuilt when it changes, gone when it is off).

#include <gtest/gtest.h>

#include <vector>

#include "parking/RouteChevrons.h"
#include "support/EngineFixture.h"

namespace {

using parking::RouteChevrons;

TEST(RouteChevronsPlace, ArrowsRunAlongThePathAndStopShortOfItsEnd) {
  struct Case {
    const char* what;
    std::vector<glm::vec3> points;
    std::vector<float> alongX;  // expected x of each arrow (all on the x axis or its first leg)
    std::size_t count;
  };
  const Case cases[] = {
      {"a straight 30 m: 6, 12, 18 (none in the last 8 m)", {{0, 0, 0}, {30, 0, 0}}, {6, 12, 18}, 3},
      {"shorter than the first arrow and the end's margin", {{0, 0, 0}, {12, 0, 0}}, {}, 0},
      {"a repeated point is stepped over", {{0, 0, 0}, {0, 0, 0}, {20, 0, 0}}, {6, 12}, 2},
      {"a single point", {{5, 0, 5}}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto arrows = RouteChevrons::Place(c.points);
    ASSERT_EQ(arrows.size(), c.count);
    for (std::size_t i = 0; i < c.alongX.size(); ++i) {
      EXPECT_NEAR(arrows[i].at.x, c.alongX[i], 1e-4f);
      EXPECT_NEAR(arrows[i].direction.x, 1.0f, 1e-5f);
    }
  }
}

TEST(RouteChevronsPlace, ACornerTurnsTheArrows) {
  // 10 m east, then 30 m north: arrows at 6 (east leg) and 12 ... 30 (north leg, z = 2 ... 20).
  const auto arrows = RouteChevrons::Place({{0, 0, 0}, {10, 0, 0}, {10, 0, 30}});
  ASSERT_EQ(arrows.size(), 5u);
  EXPECT_NEAR(arrows[0].direction.x, 1.0f, 1e-5f);
  for (std::size_t i = 1; i < arrows.size(); ++i) {
    EXPECT_NEAR(arrows[i].direction.y, 1.0f, 1e-5f);
    EXPECT_NEAR(arrows[i].at.x, 10.0f, 1e-4f);
  }
  EXPECT_NEAR(arrows[1].at.z, 2.0f, 1e-4f);
}

class RouteChevronsTest : public testsupport::EngineTest {};

TEST_F(RouteChevronsTest, FollowsTheRouteLineAndHidesWithIt) {
  auto& lineObject = scene().CreateObject("Capsule");
  auto& line = lineObject.AddComponent<platform::render::LineRenderer>();
  line.points = {{0, 0, 0}, {40, 0, 0}};
  auto& guide = scene().CreateObject("RouteChevrons").AddComponent<RouteChevrons>();
  guide.route = line;
  guide.surfaceHeight = [](glm::vec2) { return -3.7f; };
  engine.RunFrames(1);
  EXPECT_EQ(guide.arrowCount(), 5u);  // 6, 12 ... 30
  auto* drawn = guide.object().GetComponent<platform::render::MeshRenderer>();
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(drawn->enabled());
  EXPECT_NEAR(drawn->mesh->positions.front().y, -3.7f + RouteChevrons::kLift, 1e-5f);

  line.points = {{0, 0, 0}, {20, 0, 0}};
  engine.RunFrames(1);
  EXPECT_EQ(guide.arrowCount(), 2u);

  line.SetEnabled(false);
  engine.RunFrames(1);
  EXPECT_EQ(guide.arrowCount(), 0u);
  EXPECT_FALSE(drawn->enabled());
}

}  // namespace
