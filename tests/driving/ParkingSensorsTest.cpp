// The parking sensors: how near an obstacle lights the bars and quickens the beep, and what the rays
// see — a wall ahead or behind, not the road or the bay's surface, nothing above a walking pace, and
// never more than eight rays a frame.

#include <gtest/gtest.h>

#include <optional>

#include "driving/ParkingSensors.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/ContentNames.h"
#include "support/GameFixture.h"

namespace {

using driving::ParkingSensors;

TEST(ParkingSensorsBands, BarsAndBeepsFollowTheDistance) {
  struct Case {
    std::optional<float> metres;
    int bars;
    std::optional<float> interval;
  };
  const Case cases[] = {
      {std::nullopt, 0, std::nullopt}, {3.0f, 0, std::nullopt}, {2.5f, 1, 0.8f},  {1.2f, 2, std::nullopt},
      {0.8f, 3, std::nullopt},         {0.4f, 4, std::nullopt}, {0.29f, 4, 0.0f}, {0.0f, 4, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metres ? *c.metres : -1.0f);
    EXPECT_EQ(ParkingSensors::BarsFor(c.metres), c.bars);
    const auto interval = ParkingSensors::BeepInterval(c.metres);
    if (c.bars == 0) {
      EXPECT_FALSE(interval);
    } else {
      ASSERT_TRUE(interval);
      if (c.interval) {
        EXPECT_NEAR(*interval, *c.interval, 1e-4f);
      }
    }
  }
  // Nearer, faster: the interval shrinks all the way to the steady tone.
  EXPECT_LT(*ParkingSensors::BeepInterval(0.5f), *ParkingSensors::BeepInterval(1.5f));
}

class ParkingSensorsTest : public testsupport::GameTest {
 protected:
  ParkingSensorsTest() {
    car = &scene().CreateObject("Car");
    sensors = &car->AddComponent<ParkingSensors>();
    sensors->halfExtents = {0.9f, 0.7f, 2.2f};
  }
  platform::SceneObject& Wall(glm::vec3 at, const char* tag = nullptr) {
    platform::SceneObject& wall = scene().CreateObject("Wall");
    if (tag != nullptr) wall.SetTag(tag);
    wall.transform().SetPosition(at);
    wall.AddComponent<platform::physics::BoxCollider>().size = {6.0f, 2.0f, 0.2f};
    return wall;
  }
  platform::SceneObject* car = nullptr;
  ParkingSensors* sensors = nullptr;
};

TEST_F(ParkingSensorsTest, AWallAheadOrBehindIsMeasuredFromTheBumper) {
  Wall({0.0f, 0.5f, 2.2f + 1.0f + 0.1f});   // its face 1 m ahead of the front bumper
  Wall({0.0f, 0.5f, -2.2f - 0.4f - 0.1f});  // 0.4 m behind the rear one
  engine.RunFrames(2);
  ASSERT_TRUE(sensors->front());
  EXPECT_NEAR(*sensors->front(), 1.0f, 0.05f);
  ASSERT_TRUE(sensors->rear());
  EXPECT_NEAR(*sensors->rear(), 0.4f, 0.05f);
  EXPECT_LE(platform::physics::PhysicsWorld::For(scene()).rayCastsThisFrame(), 8);
}

TEST_F(ParkingSensorsTest, TheRoadAndTheBaySurfaceAreNoObstaclesAndNothingIsSeenAtSpeed) {
  platform::SceneObject& road = Wall({0.0f, 0.5f, 3.0f}, "Road");
  platform::SceneObject& spot = Wall({0.0f, 0.5f, -3.0f}, "ParkingSpot");
  engine.RunFrames(2);
  EXPECT_FALSE(sensors->front());
  EXPECT_FALSE(sensors->rear());
  sensors->Destroy(road);
  sensors->Destroy(spot);

  Wall({0.0f, 0.5f, 2.2f + 0.8f + 0.1f});
  // Driving at 20 km/h the sensors rest: no rays, nothing measured.
  for (int i = 0; i < 5; ++i) {
    car->transform().SetPosition(car->transform().position() + glm::vec3(0.0f, 0.0f, -20.0f / 3.6f / 60.0f));
    engine.RunFrames(1);
  }
  EXPECT_FALSE(sensors->front());
  EXPECT_EQ(platform::physics::PhysicsWorld::For(scene()).rayCastsThisFrame(), 0);
  engine.RunFrames(1);  // standing still again
  EXPECT_TRUE(sensors->front());
}

}  // namespace
