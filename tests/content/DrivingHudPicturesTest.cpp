// Pictures of the driving HUD in the parking city through the offscreen driver, for people to look at:
// the dial creeping in Drive, backing up in Reverse (the red R and the minus in the readout), and the
// wheel indicator with the car half into a bay (front tyres lit, rear ones grey). Checked where a fault
// would show: the letter's colour, the readout's sign, which tyres light.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/city/CityLayout.h"
#include "driving/WheelIndicator.h"
#include "parking/ParkingManager.h"
#include "parking/RayScript.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/ContentNames.h"
#include "support/PictureFixture.h"
#include "support/SharedCity.h"

namespace {

using platform::input::Key;
using testsupport::Image;
using testsupport::Share;

bool Green(glm::vec3 c) { return c.g > 0.6f && c.r < 0.45f && c.b < 0.55f; }
bool Red(glm::vec3 c) { return c.r > 0.8f && c.g < 0.45f && c.b < 0.4f; }
bool Grey(glm::vec3 c) {
  return std::abs(c.r - c.g) < 0.06f && std::abs(c.g - c.b) < 0.08f && c.r > 0.25f && c.r < 0.6f;
}

class DrivingHudPicturesTest : public testsupport::SharedCity<testsupport::PictureTest> {
 protected:
  platform::SceneObject& Car() { return *engine->FindWithTag(state::kPlayerCarTag); }
  platform::vehicle::CarController& Controller() { return *Car().GetComponent<platform::vehicle::CarController>(); }
  std::string Readout() { return Named("SpeedReadout").GetComponent<platform::ui::Text>()->text; }
  std::string GearShown() { return Named("GearLetter").GetComponent<platform::ui::Text>()->text; }
  platform::input::ScriptedInput& Keys() { return backends.input->scripted(); }
};

TEST_F(DrivingHudPicturesTest, GearLetterSignedReadoutAndWheelIndicator) {
  StartCity(5);
  Shoot("warm_up", 30);  // the car is there and every look-up has found it
  EXPECT_EQ(GearShown(), "P") << "held at the start";

  // A touch of gas, then let go: Drive, creeping, steered right with the key, which turns the
  // wheel on the screen too.
  Keys().KeyDown(Key::W);
  Shoot("warm_up", 3);
  Keys().KeyUp(Key::W);
  Keys().KeyDown(Key::D);
  const Image drive = Shoot("city_hud_drive_creep", 90);
  Keys().KeyUp(Key::D);
  EXPECT_EQ(GearShown(), "D");
  const glm::vec2 mark = Named("SteeringWheelMark").GetComponent<platform::ui::RectTransform>()->anchoredPosition;
  EXPECT_GT(mark.y, 0.0f) << "the wheel's mark has gone round past a quarter turn (full lock is a half turn)";
  EXPECT_GE(std::stoi(Readout()), 4) << "creeping at a walking pace";
  EXPECT_LE(std::stoi(Readout()), 7);
  EXPECT_GT(Share(drive, RectOf("GearLetter"), Green), 0.04f) << "a green D";

  // The brake stops it; held there it engages Reverse and backs up.
  Keys().KeyDown(Key::S);
  const Image reverse = Shoot("city_hud_reverse", 150);
  EXPECT_EQ(GearShown(), "R");
  ASSERT_FALSE(Readout().empty());
  EXPECT_LE(std::stoi(Readout()), -5) << "backing, signed";
  EXPECT_GT(Share(reverse, RectOf("GearLetter"), Red), 0.04f) << "a red R";
  Keys().KeyUp(Key::S);
  EXPECT_FALSE(engine->Find("WheelIndicatorView")) << "away from the bay the indicator is hidden";

  // Half into a bay: the car stands with its front axle inside the marking and its rear one out.
  auto& manager = *Named(state::kParkingManagerName).GetComponent<parking::ParkingManager>();
  const int place = 12;
  const content::city::Place& p = Layout().PlaceAt(place);
  manager.parkingSpot->transform().SetPosition(p.bayWS);
  manager.parkingSpot->transform().SetEulerAngles({p.xAngle, 0.0f, p.heading});
  const content::city::Access& way = Layout().AccessTo(place);
  const glm::vec2 at = glm::vec2(way.bayCentreWS.x, way.bayCentreWS.z) - 3.2f * way.entryDirection;
  const float heading = std::atan2(way.entryDirection.x, way.entryDirection.y);
  Car().GetComponent<platform::vehicle::VehicleBody>()->Teleport({at.x, Layout().SurfaceHeightAt(at) + 0.05f, at.y},
                                                                 glm::quat(glm::vec3(0.0f, heading, 0.0f)));
  const Image half = Shoot("city_wheel_indicator_half_in", 45);
  const parking::RayScript& detector = *Named(state::kRayFLName).GetComponent<parking::RayScript>();
  ASSERT_EQ(detector.invokeRayFLint, 1) << "the car reaches into the bay's volume";
  EXPECT_EQ(detector.xFL + detector.xFR, 2.0f) << "front tyres in";
  EXPECT_EQ(detector.xRL + detector.xRR, 0.0f) << "rear tyres out";
  const auto& indicator = *Named("WheelIndicator").GetComponent<driving::WheelIndicator>();
  EXPECT_TRUE(indicator.shown());
  for (const char* wheel : {"WheelIndicatorFL", "WheelIndicatorFR"})
    EXPECT_GT(Share(half, RectOf(wheel), Green), 0.6f) << wheel << " lit";
  for (const char* wheel : {"WheelIndicatorRL", "WheelIndicatorRR"})
    EXPECT_GT(Share(half, RectOf(wheel), Grey), 0.6f) << wheel << " grey";
}

}  // namespace
