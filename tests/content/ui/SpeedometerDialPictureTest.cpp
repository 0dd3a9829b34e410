// The speedometer dial drawn through the offscreen driver at 90 km/h (saved as
// pictures/speedometer_dial.png): a dark face with white ticks and numbers round it, the red needle
// turned to its angle, and the digital readout under the hub.

#include <gtest/gtest.h>

#include <cmath>

#include "content/ui/SpeedometerDial.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "support/PictureFixture.h"

namespace {

using namespace content::ui;
using Picture = testsupport::Image;
using testsupport::Share;

class SpeedometerDialPictureTest : public testsupport::PictureTest {};

bool Red(glm::vec3 c) { return c.r > 0.7f && c.g < 0.4f && c.b < 0.35f; }

TEST_F(SpeedometerDialPictureTest, TheNeedleStandsAtItsSpeedOverTheScale) {
  platform::Scene& scene = engine->activeScene();
  Canvas& canvas = MakeCanvas(scene, {.name = "Canvas", .referenceResolution = {1280, 720}});
  MakePanel(canvas.object(), {.name = "Backdrop", .color = glm::vec4(0.35f, 0.40f, 0.45f, 1.0f), .cornerRadius = 0});
  constexpr float kSize = 600.0f;
  driving::Speedometer& meter =
      MakeSpeedometerDial(canvas.object(), {.rect = {.anchor = Anchor::Center, .size = {kSize, kSize}}});
  meter.speed = 90.0f;
  meter.needleTransform->transform().SetLocalEulerAngles({0, 0, meter.GetSpeedRotation()});
  meter.speedReadout->text = "90";
  const Picture picture = Shoot("speedometer_dial", 2);

  const glm::vec2 hub = RectOf("Speedometer").center();
  // Screen pixels at `radius` (a share of the dial) in the dial's direction `degrees`.
  auto at = [&](float degrees, float radius) {
    const float a = glm::radians(degrees);
    return hub + glm::vec2(std::cos(a), -std::sin(a)) * radius * kSize;
  };
  auto box = [](glm::vec2 centre, float half) { return UiRect{centre - glm::vec2(half), glm::vec2(2 * half)}; };
  EXPECT_GT(Share(picture, box(at(95, 0.25f), 4), Red), 0.5f) << "the needle at 95 degrees";
  EXPECT_EQ(Share(picture, box(at(0, 0.25f), 6), Red), 0.0f) << "and nowhere else";
  EXPECT_GT(Share(picture, box(at(210, 0.40f), 3), testsupport::White), 0.5f) << "the tick at 0";
  EXPECT_GT(Share(picture, box(at(-20, 0.40f), 3), Red), 0.5f) << "the tick at 180, in the red";
  EXPECT_GT(Share(picture, box(at(210, 0.272f), 20), testsupport::White), 0.05f) << "the label 0";
  EXPECT_GT(Share(picture, box(at(150, 0.36f), 8), testsupport::Dark), 0.9f) << "the face between ticks";
  EXPECT_GT(Share(picture, RectOf("SpeedReadout"), [](glm::vec3 c) { return c.b > 0.8f && c.g > 0.7f; }), 0.02f)
      << "the readout's digits";
}

}  // namespace
