// The edge of the parking city: the barrier round it stops a car at full speed without counting a
// hit, and a car that got out anyway (or under the ground) is put back on the road, stopped, with a
// notice on the screen.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "parking/CarRecovery.h"
#include "platform/physics/Rigidbody.h"
#include "state/ContentNames.h"
#include "support/CityFixture.h"

namespace {

using testsupport::CityTest;

class CityEdge : public CityTest {
 protected:
  parking::CarRecovery& Recovery() {
    return *Object(std::string(state::kResetCarManagerName)).GetComponent<parking::CarRecovery>();
  }
  platform::physics::Rigidbody& CarBody() { return *car->GetComponent<platform::physics::Rigidbody>(); }
  bool NoticeShown() { return engine.Find("RecoveryMessage") != nullptr; }
};

TEST_F(CityEdge, TheBarrierStopsACarAtFullSpeedAndIsNoHit) {
  StartCity();
  const content::city::Edge& edge = Layout().edge();
  // On the grass 20 m inside the west barrier, facing it, at 230 km/h.
  const glm::vec2 start{edge.lo.x + 20.0f, 0.5f * (edge.lo.y + edge.hi.y)};
  PutCar(start, 270.0f);
  CarBody().SetVelocity({-64.0f, 0.0f, 0.0f});
  engine.RunFrames(180);
  const glm::vec3 at = car->transform().position();
  EXPECT_GT(at.x, edge.lo.x - 1.0f) << "the car went through the barrier";
  EXPECT_EQ(Recovery().recoveries(), 0);
  EXPECT_EQ(Crashes().crashInt, 0) << "the edge of the city is no hit";
}

TEST_F(CityEdge, ACarOutsideOrUnderTheCityIsPutBackStillWithANotice) {
  StartCity();
  const content::city::Edge& edge = Layout().edge();
  EXPECT_FALSE(NoticeShown());

  struct Case {
    const char* what;
    glm::vec3 at;
  };
  const Case cases[] = {
      {"past the east barrier", {edge.hi.x + 40.0f, content::city::kStreetY + 20.0f, 0.0f}},
      {"under the ground", {0.0f, content::city::kStreetY - 30.0f, 0.0f}},
  };
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bot->Release();
    Body().Teleport(c.at, glm::quat(1, 0, 0, 0));
    CarBody().SetVelocity({30.0f, -20.0f, 0.0f});
    engine.RunFrames(2);
    EXPECT_EQ(Recovery().recoveries(), ++expected);
    const glm::vec3 back = car->transform().position();
    EXPECT_TRUE(edge.Contains({back.x, back.z}));
    EXPECT_NEAR(back.y, content::city::kStreetY, 2.0f);
    EXPECT_LT(glm::length(CarBody().velocity()), 1.0f);
    EXPECT_TRUE(NoticeShown());
  }
  engine.RunFrames(static_cast<int>(parking::CarRecovery::kMessageSeconds * 60.0f) + 10);
  EXPECT_FALSE(NoticeShown()) << "the notice goes after a moment";
  EXPECT_EQ(Crashes().crashInt, 0);
}

}  // namespace
