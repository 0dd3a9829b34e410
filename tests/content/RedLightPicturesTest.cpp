// Pictures of a guarded approach through the offscreen driver, for people to look at: the white stop
// line across the right-hand lane before the junction ahead of the car's start, seen from the chase
// camera, and the red-light message on the HUD once the car has run the red. Checked where a fault
// would show: the paint where the line lies, the card's paper, its dark band and the red lamp of its
// icon.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/CityLayout.h"
#include "content/city/RedLightGuards.h"
#include "content/city/StreetGrid.h"
#include "platform/traffic/TrafficLight.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/AdCurrencyTextUpdated.h"
#include "state/ContentNames.h"
#include "support/PictureFixture.h"
#include "support/SharedCity.h"

namespace {

using testsupport::Image;
using testsupport::Share;

bool Paper(glm::vec3 c) { return c.r > 0.85f && c.g > 0.83f && c.b > 0.75f; }
bool Housing(glm::vec3 c) { return c.r < 0.25f && c.g < 0.25f && c.b < 0.28f; }
bool LampRed(glm::vec3 c) { return c.r > 0.8f && c.g < 0.35f && c.b < 0.3f; }
bool Paint(glm::vec3 c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.65f; }

class RedLightPicturesTest : public testsupport::SharedCity<testsupport::PictureTest> {};

TEST_F(RedLightPicturesTest, TheStopLineAheadAndTheMessageOnTheHud) {
  engine->prefs().SetInt("MoneyAmount", 1000);
  StartCity(10);
  Shoot("warm_up", 30);

  // The junction ahead of the car at its start, its approach guarded in the right-hand lane with the
  // stop line behind the zebra crossing, as a signalled junction has it.
  platform::SceneObject& car = *engine->FindWithTag(state::kPlayerCarTag);
  const glm::vec3 carWS = car.transform().position();
  const glm::vec3 forward = car.transform().forward();
  const glm::vec2 d = glm::normalize(glm::vec2(forward.x, forward.z));
  const float heading = glm::degrees(std::atan2(d.x, d.y));
  const glm::vec2 right(d.y, -d.x);
  glm::vec2 junction(0.0f);
  float nearest = 1e9f;
  for (glm::vec2 j : Layout().Junctions()) {
    const glm::vec2 rel = j - glm::vec2(carWS.x, carWS.z);
    const float ahead = glm::dot(rel, d);
    // The car starts in the right-hand lane of the street through the junction.
    const float side = glm::dot(rel, right) + content::city::StreetGrid::kLaneOffset;
    if (ahead > 5.0f && std::abs(side) < 1.0f && ahead < nearest) {
      nearest = ahead;
      junction = j;
    }
  }
  ASSERT_LT(nearest, 1e8f) << "a junction ahead of the start";
  const content::city::RedLightGuardSite site = content::city::ApproachSite(junction, d);
  const glm::vec2 line = site.stopLineXZ;
  platform::Scene& s = engine->activeScene();
  platform::SceneObject& signal = s.CreateObject("TestSignal");
  auto& light = signal.AddComponent<platform::traffic::TrafficLight>();
  light.SetPhase(platform::traffic::SignalPhase::Red);
  content::city::AddRedLightGuard(s, s.CreateObject("RedLightGuards"), site, signal,
                                  {.message = &Named("RedLightText"),
                                   .crashText = *Named(state::kCrashTextName).GetComponent<platform::ui::Text>(),
                                   .wallet = *Named("HudCanvas").GetComponent<state::AdCurrencyTextUpdated>()});
  auto& body = *car.GetComponent<platform::vehicle::VehicleBody>();
  const glm::quat facing(glm::vec3(0.0f, glm::radians(heading), 0.0f));
  auto standAt = [&](float past) {
    const glm::vec2 at = line + d * past;
    body.Teleport({at.x, carWS.y, at.y}, facing);
  };
  standAt(-22.0f);  // in the lane, short of the activation volume
  const Image ahead = Shoot("red_light_stop_line", 60);
  // Left of the car, where the car does not hide it.
  const glm::vec2 end = line - right * 2.4f;
  const glm::vec2 paint = OnScreen({end.x, content::city::kStreetY, end.y});
  EXPECT_GT(Share(ahead, {paint - glm::vec2(8.0f, 3.0f), {16.0f, 6.0f}}, Paint), 0.25f)
      << "the stop line's paint at " << paint.x << ", " << paint.y;

  // Close up, from the kerb side a few metres before the line.
  platform::SceneObject& eye = Named(state::kMainCameraName);
  testsupport::HoldCamera(eye, true);
  const glm::vec2 standXZ = line - d * 7.0f + right * 2.0f;
  eye.transform().SetPosition({standXZ.x, content::city::kStreetY + 2.0f, standXZ.y});
  eye.transform().SetEulerAngles({18.0f, heading - 15.0f, 0.0f});
  const Image close = Shoot("red_light_stop_line_close", 3);
  const glm::vec2 mid = OnScreen({line.x, content::city::kStreetY, line.y});
  EXPECT_GT(Share(close, {mid - glm::vec2(20.0f, 4.0f), {40.0f, 8.0f}}, Paint), 0.5f)
      << "the stop line's paint at " << mid.x << ", " << mid.y;
  testsupport::HoldCamera(eye, false);

  // Over the line on red: into the activation volume, then across.
  for (const float past : {-6.0f, 5.0f}) {
    standAt(past);
    Shoot("warm_up", 3);
  }
  EXPECT_EQ(engine->prefs().GetInt("MoneyAmount"), 800);
  const Image message = Shoot("red_light_message", 30);  // faded in
  EXPECT_EQ(Named("MoneyText").GetComponent<platform::ui::Text>()->text, "800");
  EXPECT_GT(Share(message, RectOf("RedLightText"), Paper), 0.3f) << "the card's paper";
  EXPECT_GT(Share(message, RectOf("RedLightTextBand"), Housing), 0.4f) << "its dark band";
  EXPECT_GT(Share(message, RectOf("RedLightTextIcon"), LampRed), 0.02f) << "the lit red lamp";
}

}  // namespace
