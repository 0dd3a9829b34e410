// Pictures of the level crossing through the offscreen driver, for people to look at: from the chase
// camera of a car waiting at the stop line, the train passing with the barrier down in front of the
// car and the crossing lights lit; then the crossing open again once the train has gone. Checked
// where a fault would show: the boom's red and white across the lane, the train's blue in the
// crossing, a lamp lit, and the lane clear afterwards.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/RailwayCrossing.h"
#include "content/city/StreetGrid.h"
#include "parking/TrainLights.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/ContentNames.h"
#include "support/PictureFixture.h"
#include "support/SharedCity.h"

namespace {

using content::city::RailwayPoint;
using testsupport::Image;
using testsupport::Share;

bool BoomRed(glm::vec3 c) { return c.r > 0.35f && c.g < 0.15f && c.b < 0.15f; }
bool Livery(glm::vec3 c) { return c.b > 0.2f && c.b > c.r * 1.8f && c.b > c.g * 1.3f; }
bool LampLit(glm::vec3 c) { return c.r > 0.8f && c.g < 0.45f && c.b < 0.4f; }

class RailwayCrossingPicturesTest : public testsupport::SharedCity<testsupport::PictureTest> {
 protected:
  glm::vec3 At(glm::vec2 localXZ, float height) {
    const glm::vec2 p = RailwayPoint(*Layout().railway(), localXZ);
    return {p.x, content::city::kStreetY + height, p.y};
  }
};

TEST_F(RailwayCrossingPicturesTest, TheTrainPassesWithTheBarrierDownBeforeTheCar) {
  StartCity(10);
  Shoot("warm_up", 30);
  ASSERT_TRUE(Layout().railway().has_value());
  const content::city::RailwaySite& site = *Layout().railway();
  // The car in the lane into the crossing, a few metres before the stop line.
  const glm::vec2 way(site.along.y, -site.along.x);
  const float heading = glm::degrees(std::atan2(way.x, way.y));
  const glm::vec2 carXZ =
      RailwayPoint(site, {-content::city::kRailStopLineX - 6.0f, -content::city::StreetGrid::kLaneOffset});
  auto& body = *engine->FindWithTag(state::kPlayerCarTag)->GetComponent<platform::vehicle::VehicleBody>();
  body.Teleport({carXZ.x, content::city::kStreetY + 0.05f, carXZ.y},
                glm::quat(glm::vec3(0.0f, glm::radians(heading), 0.0f)));
  Shoot("warm_up", 120);  // the chase camera settles behind the car
  Named("TrainCrossing").GetComponent<parking::TrainLights>()->PlayTrainLightsAnimations();
  // 7.5 s in: the locomotive over the street, the carriages behind it.
  Shoot("warm_up", 440);
  const Image passing = Shoot("railway_crossing_train", 10);
  const float boomX = -content::city::kRailBoomX + 0.3f;
  const glm::vec2 boomMiddle = OnScreen(At({boomX, -3.5f}, 1.0f));
  EXPECT_GT(Share(passing, {boomMiddle - glm::vec2(40.0f, 12.0f), {80.0f, 24.0f}}, BoomRed), 0.05f)
      << "the boom across the lane at " << boomMiddle.x << ", " << boomMiddle.y;
  const glm::vec2 train = OnScreen(At({0.0f, 0.0f}, 2.6f));
  EXPECT_GT(Share(passing, {train - glm::vec2(30.0f), {60.0f, 60.0f}}, Livery), 0.2f)
      << "the train in the crossing at " << train.x << ", " << train.y;
  EXPECT_GT(Share(passing, {{0, 0}, {1280, 720}}, LampLit), 0.00005f) << "a crossing lamp lit";

  // The train gone and the booms up: the lane before the car is open.
  const Image open = Shoot("railway_crossing_open", 60 * 8);
  EXPECT_LT(Share(open, {boomMiddle - glm::vec2(40.0f, 12.0f), {80.0f, 24.0f}}, BoomRed), 0.01f) << "the boom risen";
}

}  // namespace
