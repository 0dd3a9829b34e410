// The level crossing with a real car: driving up the street the car sets the crossing off in the
// sensor, stops at the line before the lowered barrier, waits while the train passes and drives on
// over the rails once the barrier is up, without a hit.

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "content/city/RailwayCrossing.h"
#include "content/city/StreetGrid.h"
#include "parking/TrainLights.h"
#include "support/CityFixture.h"

namespace {

using content::city::RailwayPoint;

class RailwayCrossingDrive : public testsupport::CityTest {
 protected:
  const content::city::RailwaySite& Site() const { return *Layout().railway(); }
  // The car's centre in the crossing's frame: x along the street (the car drives +x), z along the line.
  glm::vec2 CarLocal() const {
    const glm::vec2 rel = glm::vec2(bot->CarCentre().x, bot->CarCentre().z) - Site().crossingXZ;
    const glm::vec2 street(Site().along.y, -Site().along.x);
    return {glm::dot(rel, street), glm::dot(rel, Site().along)};
  }
  glm::vec2 Lane(float x) const { return RailwayPoint(Site(), {x, -content::city::StreetGrid::kLaneOffset}); }
};

TEST_F(RailwayCrossingDrive, StopsAtTheLoweredBarrierWaitsForTheTrainAndDrivesOn) {
  StartCity();
  ASSERT_TRUE(Layout().railway().has_value());
  const glm::vec2 street(Site().along.y, -Site().along.x);
  PutCar(Lane(-58.0f), glm::degrees(std::atan2(street.x, street.y)));
  auto& lights = *Object("TrainCrossing").GetComponent<parking::TrainLights>();
  platform::anim::Animation& barrier = *lights.trainBarrier1;
  platform::anim::Animation& train = *lights.train;

  // Up to the stop line: the longest car's front is about 2.6 m ahead of its centre.
  constexpr float kFrontAhead = 2.6f;
  const float stopAt = -content::city::kRailStopLineX - kFrontAhead - 0.5f;
  bot->Follow({Lane(-58.0f), Lane(stopAt)}, 40.0f);
  float boomTimeAtLine = -1.0f;
  bool trainRan = false;  // the driver waits at the line until the barrier is up again, so look as it goes
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        trainRan = trainRan || train.IsPlaying("TrainAnimation");
        if (boomTimeAtLine < 0.0f && CarLocal().x + kFrontAhead > -content::city::kRailStopLineX - 1.0f)
          boomTimeAtLine = barrier.Time("TrainBarrierAnim");
        return bot->done();
      },
      60 * 20));
  EXPECT_TRUE(trainRan) << "the sensor set the crossing off";
  EXPECT_GE(boomTimeAtLine, content::city::kRailBoomsDownBy) << "the boom was down when the car reached the line";

  // Waiting while the train passes: the car stays before the boom.
  float furthest = CarLocal().x;
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        furthest = std::max(furthest, CarLocal().x);
        return !barrier.IsPlaying("TrainBarrierAnim");
      },
      60 * 20));
  EXPECT_LT(furthest + kFrontAhead, -content::city::kRailBoomX);

  // The barrier up, over the rails and on up the street.
  bot->Follow({Lane(CarLocal().x), Lane(40.0f)}, 30.0f);
  ASSERT_TRUE(DriveUntilDone(25.0f));
  EXPECT_GT(CarLocal().x, 35.0f);
  EXPECT_NEAR(CarLocal().y, -content::city::StreetGrid::kLaneOffset, 1.0f) << "no bump threw it off its lane";
  EXPECT_EQ(Crashes().crashInt, 0);
}

TEST_F(RailwayCrossingDrive, ACarLeftOnTheRailsIsHitByTheTrain) {
  StartCity();
  ASSERT_TRUE(Layout().railway().has_value());
  const glm::vec2 street(Site().along.y, -Site().along.x);
  PutCar(Lane(0.0f), glm::degrees(std::atan2(street.x, street.y)));
  Object("TrainCrossing").GetComponent<parking::TrainLights>()->PlayTrainLightsAnimations();
  engine.RunUntil([&] { return Crashes().crashInt > 0; }, 60 * 12);
  EXPECT_EQ(Crashes().crashInt, 1) << "the train counts as a hit";
  engine.RunFrames(30);
  EXPECT_GT(CarLocal().y, -content::city::StreetGrid::kLaneOffset + 2.0f) << "and pushes the car along the line";
}

}  // namespace
