// The city's speed cameras with a real car: driven through one at well over the limit the car gets
// exactly one ticket, with the flash and the ticket on the HUD; at the test bot's usual 40 km/h a
// camera takes nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/SpeedCameras.h"
#include "content/city/StreetGrid.h"
#include "parking/SpeedCameraScript.h"
#include "platform/log/Log.h"
#include "support/CityFixture.h"

namespace {

using testsupport::CityTest;

class SpeedCameraDrive : public CityTest {
 protected:
  // The car in the right-hand lane `runUp` metres before camera `site`, heading through it; the
  // bot's path goes on `past` metres beyond.
  std::vector<glm::vec2> LaneThrough(const content::city::SpeedCameraSite& site, float runUp, float past) {
    const glm::vec2 d(std::sin(glm::radians(site.heading)), std::cos(glm::radians(site.heading)));
    const glm::vec2 lane = glm::vec2(d.y, -d.x) * content::city::StreetGrid::kLaneOffset;
    const glm::vec2 from = site.centreXZ - d * runUp + lane;
    PutCar(from, site.heading);
    return {from, site.centreXZ + lane, site.centreXZ + d * past + lane};
  }
  bool Shown(const char* name) { return engine.Find(name) != nullptr; }
  const parking::SpeedCameraScript& CameraAt(const content::city::SpeedCameraSite& site) {
    for (const auto& object : engine.activeScene().objects()) {
      const auto* camera = object->GetComponent<parking::SpeedCameraScript>();
      const glm::vec3 at = object->transform().position();
      if (camera != nullptr && glm::distance(glm::vec2(at.x, at.z), site.centreXZ) < 0.1f) return *camera;
    }
    throw std::runtime_error("no camera at the site");
  }
};

TEST_F(SpeedCameraDrive, AFastPassGetsOneTicketAndTheUsualPaceNone) {
  StartCity();
  const std::vector<content::city::SpeedCameraSite> sites = content::city::SpeedCameraSites(Layout());
  ASSERT_GE(sites.size(), 4u);
  for (const char* name : {"SpeedCameraFlash", "SpeedTicket300", "SpeedTicket500", "SpeedTicket700"})
    EXPECT_FALSE(Shown(name)) << name << " is hidden at the start";

  prefs().SetInt("MoneyAmount", 1000);
  platform::LogCapture capture(engine.log());
  // Room to reach 75 km/h before the camera and to stop well after it.
  bot->Follow(LaneThrough(sites[0], 200.0f, 200.0f), 75.0f);
  bool flashed = false, ticketed = false;
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        flashed = flashed || Shown("SpeedCameraFlash");
        ticketed = ticketed || Shown("SpeedTicket300");
        return bot->done();
      },
      60 * 40));
  EXPECT_EQ(prefs().GetInt("MoneyAmount"), 700);
  EXPECT_EQ(Label("MoneyText"), "700") << "the wallet shows what the ticket cost";
  EXPECT_EQ(capture.Count("Speed Ticket -300"), 1u);
  EXPECT_TRUE(flashed);
  EXPECT_TRUE(ticketed);
  EXPECT_EQ(Crashes().crashInt, 0) << "the camera's posts stand clear of the lane";

  // The bot's usual pace through another camera costs nothing.
  capture.Clear();
  bot->Follow(LaneThrough(sites[1], 80.0f, 40.0f), 40.0f);
  const parking::SpeedCameraScript& second = CameraAt(sites[1]);
  bool seen = false;
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        seen = seen || second.speedCameraSensorActivated;
        return bot->done();
      },
      60 * 40));
  EXPECT_TRUE(seen) << "the car passed through the camera's volume";
  EXPECT_EQ(prefs().GetInt("MoneyAmount"), 700);
  EXPECT_FALSE(capture.Contains("Speed Ticket"));
}

}  // namespace
