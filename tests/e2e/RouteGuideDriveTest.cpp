// A drive by the route guide alone: the bot starts where a player does, follows nothing but the
// corner points of the route line the guide draws on the map to the bay's route target, then parks
// in the bay — for a near bay, a far one across the city and one up a raised pad; after the last
// park the line leads on to the next bay within one refresh.

#include <gtest/gtest.h>

#include <string>

#include "platform/nav/NavMeshSurface.h"
#include "platform/render/LineRenderer.h"
#include "state/ContentNames.h"
#include "support/CityFixture.h"
#include "support/SharedCityNav.h"

namespace {

using testsupport::CityTest;

// The bot keeps to the route line itself, down the middle of the streets and the wrong way up a
// lane where the line says so, as no traffic would let it: the streets are left empty.
class RouteGuideDrive : public CityTest {
 protected:
  RouteGuideDrive() : CityTest(NoTraffic()) {}

  platform::render::LineRenderer& RouteLine() {
    return *Object(std::string(state::kRouteGuideMarkerName)).GetComponent<platform::render::LineRenderer>();
  }
};

TEST_F(RouteGuideDrive, TheBotReachesBaysByTheRouteLineAlone) {
  StartCity();
  platform::nav::NavMeshSurface::In(engine.activeScene())->SetMesh(testsupport::SharedCityNav(Layout()));
  const content::city::Pose start = Layout().CarStart();
  for (int n : {1, 7, 55}) {
    SCOPED_TRACE("place " + std::to_string(n));
    PutCar({start.positionWS.x, start.positionWS.z}, start.heading);
    PutBayAt(n);
    // The line drawn at a refresh starts where the marker stood, and the marker then moves to the car:
    // two refreshes on, with the car standing, the line shows the way from the car to the new target.
    engine.RunFrames(2 * 120 + 5);
    platform::render::LineRenderer& line = RouteLine();
    ASSERT_TRUE(line.enabled()) << "a route is shown";
    ASSERT_GE(line.points.size(), 2u);
    std::vector<glm::vec2> path;
    for (const glm::vec3& p : line.points) path.emplace_back(p.x, p.z);
    const glm::vec2 carAt{bot->CarCentre().x, bot->CarCentre().z};
    EXPECT_LT(glm::distance(path.front(), carAt), 3.0f) << "the route starts at the car";
    // A player turns the car round where the route starts the other way; the bot is stood facing it.
    PutCar({start.positionWS.x, start.positionWS.z}, testsupport::HeadingOf(path[1] - path[0]));

    bot->Follow(testsupport::SmoothCorners(path, 4.0f), 30.0f);
    ASSERT_TRUE(DriveUntilDone(240.0f)) << "the bot did not get to the end of the route; it is at "
                                        << bot->CarCentre().x << ", " << bot->CarCentre().z << " going "
                                        << bot->SpeedKmh() << " km/h, " << path.size() << " corners ending at "
                                        << path.back().x << ", " << path.back().y << ", hits " << Crashes().crashInt
                                        << "; " << Where();
    const content::city::Access& way = Layout().AccessTo(n);
    EXPECT_LT(
        glm::distance(glm::vec2(bot->CarCentre().x, bot->CarCentre().z), glm::vec2(way.targetWS.x, way.targetWS.z)),
        3.0f)
        << "the route ends at the bay's route target";
    EXPECT_EQ(Crashes().crashInt, 0) << "the route keeps clear of everything";

    bot->Follow(testsupport::IntoBay(Layout(), CarPose(), n), 14.0f);
    ASSERT_TRUE(DriveUntilDone(90.0f)) << "the bot did not get into the bay";
    engine.RunFrames(40);
    const glm::vec2 offset = OffsetInBay(n);
    EXPECT_LT(std::abs(offset.x), 0.8f);
    EXPECT_LT(std::abs(offset.y), 0.5f);
  }

  // Parked: the bay moves to a new place, the marker is at the car at once, and within one refresh
  // the line shows the way from here to the new place's route target.
  Click(std::string(state::kHandbrakeButtonName));
  engine.RunFrames(2);
  const glm::vec3 markerAt = Object(std::string(state::kRouteGuideMarkerName)).transform().position();
  EXPECT_LT(glm::distance(glm::vec2(markerAt.x, markerAt.z), glm::vec2(bot->CarCentre().x, bot->CarCentre().z)), 3.0f);
  Click("LevelCompleteContinueButton");
  engine.RunFrames(121);
  const glm::vec3 next = Layout().PlaceAt(Manager().a).targetWS;
  ASSERT_TRUE(RouteLine().enabled());
  EXPECT_LT(
      glm::distance(glm::vec2(RouteLine().points.back().x, RouteLine().points.back().z), glm::vec2(next.x, next.z)),
      3.0f)
      << "the line leads to the new bay";
  EXPECT_LT(glm::distance(RouteLine().points.front(), markerAt), 3.0f) << "from where the car parked";
}

}  // namespace
