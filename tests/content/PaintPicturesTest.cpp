// Pictures of saved paint and rims, drawn through the offscreen driver and saved under pictures/ for
// people to look at: three cars in the garage, each in another paint and rim set, and the driven car
// in the city in Gray with rim set 6. Checked where it matters: the car in the middle of the picture
// shows its paint.

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "content/cars/CarMaterials.h"
#include "content/cars/CarParts.h"
#include "content/cars/CarWheels.h"
#include "driving/CameraOrbit.h"
#include "driving/ChaseRig.h"
#include "driving/FollowCamera.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/PictureFixture.h"

namespace {

using testsupport::Image;
using testsupport::Share;

class PaintPicturesTest : public testsupport::PictureTest {};

float Saturation(glm::vec3 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

TEST_F(PaintPicturesTest, ThreeCarsInTheGarageInTheirPaintAndRims) {
  struct Shot {
    int car;
    int colour;
    int rim;
    const char* name;
    std::function<bool(glm::vec3)> paint;
  };
  const Shot shots[] = {
      {5, 3, 1, "garage_paint_q7_yellow_rims2",
       [](glm::vec3 c) { return c.r > 0.4f && c.g > 0.3f && c.b < 0.5f * c.g; }},
      {19, 1, 3, "garage_paint_huracan_green_rims4", [](glm::vec3 c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; }},
      {3, 5, 5, "garage_paint_challenger_white_rims6", [](glm::vec3 c) { return c.r > 0.6f && Saturation(c) < 0.2f; }},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    engine->prefs().SetInt("carSelect", s.car);
    engine->prefs().SetInt(state::ChosenColorKey(s.car), s.colour);
    engine->prefs().SetInt(state::ChosenRimKey(s.car), s.rim);
    engine->scenes().LoadScene(state::kCarSelectorScene);
    const Image garage = Shoot(s.name, 30);
    EXPECT_GT(Share(garage, {{540, 300}, {200, 110}}, s.paint), 0.25f) << "the body in its paint";
  }
}

// The six rim sets on one car at the showroom's distance, the front wheel cut out of each shot: no two
// read alike (a set of thin spokes in the same metal as another's thick ones blurs into it).
TEST_F(PaintPicturesTest, TheSixRimSetsReadDifferentlyInTheShowroom) {
  const platform::ui::UiRect frontWheel{{628, 388}, {64, 92}};
  std::vector<Image> shots;
  for (int rim = 0; rim < 6; ++rim) {
    engine->prefs().SetInt("carSelect", 5);
    engine->prefs().SetInt("chosenRimQ7", rim);
    engine->scenes().LoadScene(state::kCarSelectorScene);
    shots.push_back(Shoot(("garage_rim_set_" + std::to_string(rim + 1)).c_str(), 30));
  }
  for (std::size_t a = 0; a < shots.size(); ++a)
    for (std::size_t b = a + 1; b < shots.size(); ++b) {
      float difference = 0.0f;
      for (int y = static_cast<int>(frontWheel.min.y); y < static_cast<int>(frontWheel.max().y); ++y)
        for (int x = static_cast<int>(frontWheel.min.x); x < static_cast<int>(frontWheel.max().x); ++x)
          difference += glm::length(testsupport::Pixel(shots[a], x, y) - testsupport::Pixel(shots[b], x, y));
      EXPECT_GT(difference / (frontWheel.size.x * frontWheel.size.y), 0.06f)
          << "rim sets " << a + 1 << " and " << b + 1 << " look alike";
    }
}

TEST_F(PaintPicturesTest, TheDrivenCarWearsGrayAndRimSetSix) {
  engine->prefs().SetInt("chosenColorFordMustangGT", 7);
  engine->prefs().SetInt("chosenRimFordMustangGT", 5);
  StartCity(7);
  const Image behind = Shoot("city_gray_rims6", 60);
  platform::SceneObject* car = engine->FindWithTag(std::string(state::kPlayerCarTag));
  ASSERT_NE(car, nullptr);
  const auto& parts = *car->GetComponent<content::cars::CarParts>();
  EXPECT_EQ(parts.body->materials.at(0), content::cars::BodyPaints()[7]);
  EXPECT_EQ(parts.interior->materials.at(0), content::cars::BodyPaints()[7]);
  for (const auto& wheel : parts.wheels) EXPECT_EQ(wheel->mesh, content::cars::RimSets()[5]);
  // The chase camera looks at the car from behind: the body fills the middle, grey, neither the sky
  // nor a coloured paint.
  EXPECT_GT(Share(behind, {{600, 330}, {80, 40}}, [](glm::vec3 c) { return Saturation(c) < 0.1f && c.r > 0.2f; }),
            0.5f);

  // The same car from its front right, the chase camera held still, to see the bronze rims.
  platform::SceneObject& eye = Named(state::kMainCameraName);
  if (auto* follow = eye.GetComponent<driving::FollowCamera>()) follow->SetEnabled(false);
  if (auto* orbit = eye.GetComponent<driving::CameraOrbit>()) orbit->SetEnabled(false);
  if (platform::SceneObject* pivot = eye.transform().parent() ? &eye.transform().parent()->object() : nullptr)
    if (auto* rig = pivot->GetComponent<driving::ChaseRig>()) rig->SetEnabled(false);
  const platform::Transform& at = car->transform();
  const glm::vec3 centreWS = parts.body->worldBounds().center();
  const glm::vec3 eyeWS = centreWS + at.right() * 4.2f + at.forward() * 2.6f + glm::vec3(0.0f, 0.5f, 0.0f);
  eye.transform().SetPosition(eyeWS);
  eye.transform().SetRotation(glm::quatLookAtLH(glm::normalize(centreWS - eyeWS), glm::vec3(0, 1, 0)));
  const Image side = Shoot("city_gray_rims6_side", 2);
  EXPECT_GT(Share(side, {{725, 405}, {110, 100}}, [](glm::vec3 c) { return c.r > c.b + 0.1f && c.g > c.b; }), 0.05f)
      << "the front wheel's bronze rim";
}

}  // namespace
