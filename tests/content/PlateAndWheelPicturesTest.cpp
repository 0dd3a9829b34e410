// Pictures of the licence plates and the steering wheels through the offscreen driver, saved under
// pictures/ for people to look at: a plate close up in the garage, the rear plate from the chase
// camera, a sheet of the sixteen wheels, the HUD turning a car's own wheel. Checked where a fault
// would show: the plate is white with dark characters that read from the left, the wheels differ,
// the HUD shows and turns the driven car's wheel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "content/ui/SteeringWheelPictures.h"
#include "content/ui/Widgets.h"
#include "driving/OnScreenDriving.h"
#include "platform/core/Behaviour.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/WorldText.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/PictureFixture.h"

namespace {

using testsupport::Dark;
using testsupport::Image;
using testsupport::Share;
using testsupport::White;

class PlateAndWheelPicturesTest : public testsupport::PictureTest {
 protected:
  // Where a world point lands on the screen through the main camera, in pixels (y down).
  // A rectangle of `size` pixels centred on the plate's face.
  platform::ui::UiRect PlateRect(const char* plate, glm::vec2 size) {
    const glm::vec2 centre = OnScreen(engine->Find(plate)->transform().position());
    return {centre - 0.5f * size, size};
  }
};

TEST_F(PlateAndWheelPicturesTest, TheGaragePlateCloseUpIsWhiteWithDarkTextReadingFromTheLeft) {
  engine->prefs().SetInt(state::keys::carSelect, 12);
  engine->prefs().SetString(state::keys::theLicensePlate, "CURB 42");
  engine->scenes().LoadScene(state::kCarSelectorScene);
  Shoot("warm_up", 20);
  // The garage's screens out of the way, and the camera held half a metre in front of the front plate.
  for (const auto& o : engine->activeScene().objects())
    if (o->GetComponent<platform::ui::Canvas>() != nullptr) o->SetActive(false);
  platform::SceneObject& eye = Named(state::kMainCameraName);
  for (auto* b : eye.GetComponents<platform::Behaviour>()) b->SetEnabled(false);
  const platform::Transform& plate = engine->Find("frontLicensePlate")->transform();
  const glm::vec3 outward = plate.rotation() * glm::vec3(0, 0, -1);
  eye.transform().SetPosition(plate.position() + outward * 0.55f);
  eye.transform().SetRotation(glm::quatLookAtLH(-outward, glm::vec3(0, 1, 0)));

  const Image close = Shoot("plate_showroom_close", 3);
  const platform::ui::UiRect face = PlateRect("frontLicensePlate", {500, 80});
  EXPECT_GT(Share(close, face, [](glm::vec3 c) { return c.r + c.g + c.b > 2.1f; }), 0.4f) << "a light plate";
  EXPECT_GT(Share(close, face, Dark), 0.08f) << "dark characters on it";

  // One tall stroke at the start of the plate: its darkest column is left of the middle as seen.
  engine->Find("frontLicensePlate")->GetComponent<platform::ui::WorldText>()->SetText("I------");
  const Image reads = Shoot("plate_showroom_reads_from_the_left", 3);
  int darkest = 0, darkestCount = -1;
  for (int x = static_cast<int>(face.min.x); x < static_cast<int>(face.max().x); ++x) {
    const int count =
        static_cast<int>(Share(reads, {{static_cast<float>(x), face.min.y}, {1.0f, face.size.y}}, Dark) * 100);
    if (count > darkestCount) darkest = x, darkestCount = count;
  }
  EXPECT_LT(darkest, static_cast<int>(face.min.x + 0.5f * face.size.x)) << "the text is not mirrored";
}

TEST_F(PlateAndWheelPicturesTest, TheRearPlateReadsFromTheChaseCamera) {
  engine->prefs().SetString(state::keys::theLicensePlate, "CURB 42");
  StartCity(14);
  const Image chase = Shoot("plate_city_chase", 60);
  const platform::ui::UiRect face = PlateRect("backLicensePlate", {40, 10});
  EXPECT_GT(Share(chase, face, White), 0.25f) << "the white plate";
  // Characters a few pixels tall blend with the white: grey rather than black.
  EXPECT_GT(Share(chase, face, [](glm::vec3 c) { return c.r + c.g + c.b < 1.6f; }), 0.08f)
      << "its characters, around (" << face.min.x << ", " << face.min.y << ")";
}

TEST_F(PlateAndWheelPicturesTest, TheSixteenWheelsDifferAndAllDraw) {
  using content::ui::kSteeringWheelPictureCount;
  using content::ui::SteeringWheelPicture;
  // Each wheel differs from every other in a good share of its pixels.
  for (int a = 0; a < kSteeringWheelPictureCount; ++a)
    for (int b = a + 1; b < kSteeringWheelPictureCount; ++b) {
      const auto& pa = SteeringWheelPicture(a)->rgba;
      const auto& pb = SteeringWheelPicture(b)->rgba;
      ASSERT_EQ(pa.size(), pb.size());
      int differ = 0;
      for (std::size_t i = 0; i < pa.size(); i += 4)
        differ += std::abs(pa[i] - pb[i]) + std::abs(pa[i + 1] - pb[i + 1]) + std::abs(pa[i + 2] - pb[i + 2]) > 60;
      EXPECT_GT(differ, static_cast<int>(pa.size() / 4 / 50))
          << content::ui::kSteeringWheelPictureNames[static_cast<std::size_t>(a)] << " and "
          << content::ui::kSteeringWheelPictureNames[static_cast<std::size_t>(b)];
    }

  // The sheet: four rows of four on a dark board, each with its name.
  platform::Scene& sheet = engine->activeScene();
  auto& canvas = content::ui::MakeCanvas(sheet, {.name = "WheelSheet", .referenceResolution = {1280, 720}});
  content::ui::MakePanel(canvas.object(), {.name = "Board",
                                           .rect = {.anchor = content::ui::Anchor::Stretch},
                                           .color = glm::vec4(0.05f, 0.06f, 0.09f, 1.0f)});
  for (int i = 0; i < kSteeringWheelPictureCount; ++i) {
    const glm::vec2 at{40.0f + 310.0f * static_cast<float>(i % 4), 10.0f + 178.0f * static_cast<float>(i / 4)};
    const std::string name(content::ui::kSteeringWheelPictureNames[static_cast<std::size_t>(i)]);
    content::ui::MakeImage(canvas.object(),
                           {.name = name,
                            .rect = {.anchor = content::ui::Anchor::TopLeft, .position = at, .size = {150, 150}},
                            .sprite = SteeringWheelPicture(i)});
    content::ui::MakeLabel(
        canvas.object(),
        {.name = name + "Name",
         .rect = {.anchor = content::ui::Anchor::TopLeft, .position = at + glm::vec2(0, 150), .size = {300, 24}},
         .text = name.substr(0, name.size() - std::string("SteeringWheel").size()),
         .fontSize = 20.0f,
         .align = platform::ui::TextAlign::Left});
  }
  const Image shot = Shoot("steering_wheels_sheet", 2);
  for (int i = 0; i < kSteeringWheelPictureCount; ++i)
    EXPECT_GT(
        Share(shot, RectOf(std::string(content::ui::kSteeringWheelPictureNames[static_cast<std::size_t>(i)]).c_str()),
              [](glm::vec3 c) { return c.r + c.g + c.b > 0.45f; }),
        0.08f)
        << "wheel " << i << " draws";
}

TEST_F(PlateAndWheelPicturesTest, TheHudShowsAndTurnsTheDrivenCarsOwnWheel) {
  StartCity(19);  // the Huracan's wheel: green stitching
  Shoot("warm_up", 20);
  auto& keys = backends.input->scripted();
  keys.KeyDown(platform::input::Key::D);
  const Image turned = Shoot("city_hud_own_wheel_turned", 20);
  keys.KeyUp(platform::input::Key::D);

  const auto& image = *Named("SteeringWheelImage").GetComponent<platform::ui::Image>();
  EXPECT_EQ(image.sprite, content::ui::SteeringWheelPicture(8));
  const auto& driving = *Named(state::kDrivingControlsCanvasName).GetComponent<driving::OnScreenDriving>();
  EXPECT_GT(driving.shownWheelDegrees(), 20.0f);
  // The picture turns with the gold mark on the rim.
  const glm::vec2 mark = Named("SteeringWheelMark").GetComponent<platform::ui::RectTransform>()->anchoredPosition;
  EXPECT_NEAR(-glm::degrees(glm::roll(Named("SteeringWheelImage").transform().localRotation())),
              glm::degrees(std::atan2(mark.x, -mark.y)), 0.5f);
  EXPECT_GT(
      Share(turned, RectOf("SteeringWheel"), [](glm::vec3 c) { return c.g > 0.55f && c.r < 0.4f && c.b < 0.45f; }),
      0.002f)
      << "the green stitching shows";
}

}  // namespace
