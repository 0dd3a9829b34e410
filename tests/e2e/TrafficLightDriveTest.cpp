// A signalled junction with a real car and the city's own traffic: the bot comes up the right-hand
// lane as the light turns red, stops at the line (arming the approach's red-light volume, which costs
// nothing), waits through the red while the cross street's traffic goes, and drives over on green —
// no fine and no hit. Then the same approach with the driver who ignores the light: one fine, one hit.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/StreetGrid.h"
#include "content/city/Traffic.h"
#include "platform/log/Log.h"
#include "platform/traffic/SignalController.h"
#include "platform/traffic/TrafficLight.h"
#include "state/SavedKeys.h"
#include "support/CityFixture.h"

namespace {

using platform::traffic::SignalController;
using platform::traffic::SignalPhase;
using platform::traffic::TrafficLight;

class TrafficLightDrive : public testsupport::CityTest {
 protected:
  // The first signalled junction, its controller, and the light of one of its approaches from the
  // south or west with a clear run-up.
  void PickApproach() {
    site = content::city::SignalSites(Layout()).front();
    for (platform::Transform* junction : Object("TrafficSignals").transform().children()) {
      const glm::vec3 at = junction->position();
      if (glm::distance(glm::vec2(at.x, at.z), site.centreXZ) > 1.0f) continue;
      controller = junction->object().GetComponent<SignalController>();
      for (platform::Transform* head : junction->children())
        if (auto* l = head->object().GetComponent<TrafficLight>(); l != nullptr && light == nullptr) {
          light = l;
          inGroupA = std::find_if(controller->groupA.begin(), controller->groupA.end(),
                                  [&](const auto& r) { return r.get() == l; }) != controller->groupA.end();
        }
    }
    ASSERT_NE(light, nullptr);
    d = {light->approachDirection.x, light->approachDirection.z};
    line = {light->stopLineWS.x, light->stopLineWS.z};
  }
  // Seconds into the cycle at which this approach's light has just turned amber.
  float AmberStarts() const {
    return inGroupA ? controller->greenSeconds : 0.5f * controller->cycleSeconds() + controller->greenSeconds;
  }

  content::city::SignalSite site;
  SignalController* controller = nullptr;
  TrafficLight* light = nullptr;
  bool inGroupA = true;
  glm::vec2 d{0.0f}, line{0.0f};
};

TEST_F(TrafficLightDrive, WaitsAtRedAndGoesOnGreenWithoutAFine) {
  StartCity();
  PickApproach();
  platform::LogCapture log(engine.log());
  const int money = prefs().GetInt(state::keys::MoneyAmount);
  PutCar(line - d * 70.0f, testsupport::HeadingOf(d));
  // Amber as the car sets off: red by the time it is near the line.
  controller->SetClock(AmberStarts());
  bot->Follow({line - d * 70.0f, line + d * 45.0f}, 40.0f);
  bool stoppedOnRed = false;
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        const glm::vec2 at(bot->CarCentre().x, bot->CarCentre().z);
        if (light->isRedPhase() && bot->SpeedKmh() < 0.5f && glm::dot(at - line, d) < 0.0f &&
            glm::dot(at - line, d) > -12.0f)
          stoppedOnRed = true;
        return bot->done();
      },
      60 * 90))
      << Where();
  EXPECT_TRUE(stoppedOnRed) << "the car stood before the line while the light was red";
  EXPECT_GT(log.Count("should enable"), 0u) << "the approach's volume was armed while it waited";
  EXPECT_EQ(log.Count("Red Light -200"), 0u);
  EXPECT_EQ(Crashes().crashInt, 0) << Where();
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), money);
  EXPECT_GT(glm::dot(glm::vec2(bot->CarCentre().x, bot->CarCentre().z) - line, d), 30.0f) << "over the junction";
}

TEST_F(TrafficLightDrive, ThroughOnRedIsAFineAndAHit) {
  StartCity();
  PickApproach();
  platform::LogCapture log(engine.log());
  prefs().SetInt(state::keys::MoneyAmount, 1000);
  PutCar(line - d * 40.0f, testsupport::HeadingOf(d));
  controller->SetClock(AmberStarts() + controller->amberSeconds + 0.1f);  // red, with the cross street still waiting
  ASSERT_TRUE(light->isRedPhase());
  bot->mindTraffic = false;
  bot->Follow({line - d * 40.0f, line + d * 6.0f}, 25.0f);
  ASSERT_TRUE(DriveUntilDone(20.0f)) << Where();
  engine.RunFrames(30);
  EXPECT_EQ(log.Count("Red Light -200"), 1u);
  EXPECT_EQ(Crashes().crashInt, 1);
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 800);
}

}  // namespace
