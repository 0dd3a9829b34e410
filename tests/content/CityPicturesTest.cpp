// Pictures of the parking city through the offscreen driver, for people to look at: the drive from the
// chase camera with the HUD, the bay seen from above at one of its places, and the level-complete and
// game-over panels over the city. Checked where it matters: sky, the counter, the bay's yellow.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/CityLayout.h"
#include "content/scenes/ParkingCityScene.h"
#include "driving/CameraOrbit.h"
#include "driving/ChaseRig.h"
#include "parking/ParkingManager.h"
#include "state/ContentNames.h"
#include "support/PictureFixture.h"
#include "support/SharedCity.h"

namespace {

using testsupport::HoldCamera;
using testsupport::Image;
using testsupport::Share;
using testsupport::White;

bool Yellow(glm::vec3 c) { return c.r > 0.7f && c.g > 0.5f && c.b < 0.45f; }

class CityPicturesTest : public testsupport::SharedCity<testsupport::PictureTest> {};

TEST_F(CityPicturesTest, DriveBayFromAboveAndPanels) {
  StartCity(10);
  const Image drive = Shoot("city_drive", 90);
  EXPECT_GT(Share(drive, {{380, 250}, {520, 40}}, testsupport::Asphalt), 0.5f) << "the street ahead";
  EXPECT_GT(Share(drive, RectOf("CrashText"), White), 0.02f) << "the crash counter";

  // The bay's light column over the rooftops, from the start: the bay at the place nearest to a
  // point 250 m down the street ahead.
  auto& manager = *Named(state::kParkingManagerName).GetComponent<parking::ParkingManager>();
  const content::city::Pose start = Layout().CarStart();
  const glm::vec2 ahead =
      glm::vec2(start.positionWS.x, start.positionWS.z) +
      250.0f * glm::vec2(std::sin(glm::radians(start.heading)), std::cos(glm::radians(start.heading)));
  int nearest = 1;
  for (const content::city::Place& p : Layout().places())
    if (glm::distance(glm::vec2(p.bayWS.x, p.bayWS.z), ahead) <
        glm::distance(glm::vec2(Layout().PlaceAt(nearest).bayWS.x, Layout().PlaceAt(nearest).bayWS.z), ahead))
      nearest = p.number;
  manager.parkingSpot->transform().SetPosition(Layout().PlaceAt(nearest).bayWS);
  manager.parkingSpot->transform().SetEulerAngles({-90.0f, 0.0f, Layout().PlaceAt(nearest).heading});
  Shoot("city_bay_beacon", 3);

  // The bay at a raised place, seen from straight above.
  const content::city::Place& place = Layout().PlaceAt(7);
  manager.parkingSpot->transform().SetPosition(place.bayWS);
  manager.parkingSpot->transform().SetEulerAngles({place.xAngle, 0.0f, place.heading});
  platform::SceneObject& eye = Named("MainCamera");
  HoldCamera(eye, true);
  eye.transform().SetPosition(place.bayWS + glm::vec3(0.0f, 40.0f, 0.0f));
  eye.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  const Image above = Shoot("city_bay_from_above", 3);
  EXPECT_GT(Share(above, {{600, 320}, {80, 80}}, Yellow), 0.05f) << "the bay's marking in the middle";

  HoldCamera(eye, false);
  Named(state::kDrivingControlsCanvasName).SetActive(false);
  Named(state::kLevelCompletePanelName).SetActive(true);
  Shoot("city_level_complete", 20);
  Named(state::kLevelCompletePanelName).SetActive(false);
  Named(state::kGameOverPanelName).SetActive(true);
  Shoot("city_game_over", 20);
}

}  // namespace
