// Pictures of the city's speed cameras through the offscreen driver, for people to look at: a camera
// on its post with its limit sign, seen from the chase camera of a car coming up the lane, and the
// flash with the 500 ticket on the HUD (the wallet below zero), then the ticket alone once the flash
// has gone. Checked where a fault would show: the sign's red ring where the sign stands, the white
// over the screen, the ticket's paper and its red band.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/SpeedCameras.h"
#include "content/city/StreetGrid.h"
#include "driving/CameraOrbit.h"
#include "driving/ChaseRig.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/ContentNames.h"
#include "support/PictureFixture.h"
#include "support/SharedCity.h"

namespace {

using testsupport::HoldCamera;
using testsupport::Image;
using testsupport::Share;

bool SignRed(glm::vec3 c) { return c.r > 0.45f && c.g < 0.2f && c.b < 0.2f; }
bool Paper(glm::vec3 c) { return c.r > 0.85f && c.g > 0.83f && c.b > 0.75f; }

class SpeedCameraPicturesTest : public testsupport::SharedCity<testsupport::PictureTest> {};

TEST_F(SpeedCameraPicturesTest, CameraWithItsSignAndTheTicketOnTheHud) {
  // Fines have taken the money below zero: the wallet shows the minus.
  engine->prefs().SetInt("MoneyAmount", -250);
  StartCity(10);
  Shoot("warm_up", 30);
  EXPECT_EQ(Named("MoneyText").GetComponent<platform::ui::Text>()->text, "-250");
  const content::city::SpeedCameraSite site = content::city::SpeedCameraSites(Layout()).front();
  // The way the camera watches, and the side its posts stand on.
  const float heading = site.side > 0.0f ? site.heading : site.heading + 180.0f;
  const glm::vec2 d(std::sin(glm::radians(heading)), std::cos(glm::radians(heading)));
  const glm::vec2 right(d.y, -d.x);
  const glm::vec2 carXZ = site.centreXZ - d * 22.0f + right * content::city::StreetGrid::kLaneOffset;
  auto& body = *engine->FindWithTag(state::kPlayerCarTag)->GetComponent<platform::vehicle::VehicleBody>();
  body.Teleport({carXZ.x, Layout().SurfaceHeightAt(carXZ) + 0.05f, carXZ.y},
                glm::quat(glm::vec3(0.0f, glm::radians(heading), 0.0f)));
  const Image chase = Shoot("speed_camera_chase", 90);

  const glm::vec2 signXZ =
      site.centreXZ + right * content::city::kSpeedCameraPostOffset - d * content::city::kSpeedSignBefore;
  const glm::vec2 sign = OnScreen({signXZ.x, content::city::kStreetY + 2.7f, signXZ.y});
  EXPECT_GT(Share(chase, {sign - glm::vec2(24.0f), {48.0f, 48.0f}}, SignRed), 0.04f)
      << "the sign's red ring at " << sign.x << ", " << sign.y;

  // Close up, from the kerb a few metres before the sign, with the camera box behind it.
  platform::SceneObject& eye = Named("MainCamera");
  HoldCamera(eye, true);
  const glm::vec2 standXZ = signXZ - d * 6.0f - right * 2.5f;
  eye.transform().SetPosition({standXZ.x, content::city::kStreetY + 2.2f, standXZ.y});
  eye.transform().SetEulerAngles({-8.0f, heading + 22.0f, 0.0f});
  const Image close = Shoot("speed_camera_sign", 3);
  const glm::vec2 signClose = OnScreen({signXZ.x, content::city::kStreetY + 2.7f, signXZ.y});
  EXPECT_GT(Share(close, {signClose - glm::vec2(80.0f), {160.0f, 160.0f}}, SignRed), 0.05f)
      << "the sign's red ring at " << signClose.x << ", " << signClose.y;
  HoldCamera(eye, false);
  Shoot("warm_up", 150);  // the chase camera back behind the car

  Named("SpeedCameraFlash").SetActive(true);
  Named("SpeedTicket500").SetActive(true);
  const Image flash = Shoot("speed_camera_flash", 2);
  EXPECT_GT(Share(flash, {{0, 0}, {1280, 720}}, testsupport::White), 0.5f) << "the flash over the screen";

  Named("SpeedCameraFlash").SetActive(false);
  const Image ticket = Shoot("speed_camera_ticket", 2);
  EXPECT_GT(Share(ticket, RectOf("SpeedTicket500"), Paper), 0.3f) << "the ticket's paper";
  EXPECT_GT(Share(ticket, RectOf("SpeedTicket500Band"), SignRed), 0.5f) << "its red band";
}

}  // namespace
