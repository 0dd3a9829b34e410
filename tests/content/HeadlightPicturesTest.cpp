// The parking city at dusk from the chase view: the low beam's two cones on the road ahead of the
// car, and the lit tail lamps glowing at the back. Saved under pictures/ for people to look at;
// checked where a fault would show: the road ahead brighter only with the beams on, the rest of the
// street left as it was, the tail lamps a bright red.

#include <gtest/gtest.h>

#include "content/cars/CarMaterials.h"
#include "content/scenes/DrivingEnvironment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "state/ContentNames.h"
#include "support/PictureFixture.h"
#include "support/SharedCity.h"

namespace {

using testsupport::Image;
using testsupport::Share;

float MeanBrightness(const Image& image, const platform::ui::UiRect& rect) {
  float sum = 0.0f;
  int count = 0;
  for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max().y); ++y)
    for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max().x); ++x) {
      const glm::vec3 c = testsupport::Pixel(image, x, y);
      sum += (c.r + c.g + c.b) / 3.0f;
      ++count;
    }
  return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

bool GlowingRed(glm::vec3 c) { return c.r > 0.85f && c.g < 0.35f && c.b < 0.35f; }

class HeadlightPicturesTest : public testsupport::SharedCity<testsupport::PictureTest> {};

TEST_F(HeadlightPicturesTest, TheLowBeamLightsTheRoadAheadAtDusk) {
  StartCity(4);
  content::MakeDusk(engine->activeScene());
  const Image dark = Shoot("city_dusk", 60);
  platform::SceneObject* car = engine->FindWithTag(state::kPlayerCarTag);
  ASSERT_NE(car, nullptr);
  car->GetComponent<platform::vehicle::CarController>()->lowBeamHeadlightsOn = true;
  // The lit lenses, as the car's light switch gives them.
  using content::cars::LampColor;
  for (const auto& [name, color] : {std::pair{"LowBeam", LampColor::Head}, std::pair{"RearLedLights", LampColor::Tail},
                                    std::pair{"BrakeLights", LampColor::Tail}})
    if (platform::SceneObject* lamp = car->FindChild(name))
      lamp->GetComponent<platform::render::MeshRenderer>()->materials = {content::cars::LampMaterial(color, true)};
  const Image lit = Shoot("city_headlights_dusk", 2);

  // The road a few metres ahead of the car, above its roof on screen, and the street further off.
  const platform::ui::UiRect ahead{{560, 285}, {160, 40}};
  const platform::ui::UiRect aside{{330, 420}, {120, 60}};
  EXPECT_GT(MeanBrightness(lit, ahead), MeanBrightness(dark, ahead) + 0.15f) << "the pool of the beams";
  EXPECT_LT(MeanBrightness(dark, ahead), 0.25f) << "a dark street before";
  EXPECT_NEAR(MeanBrightness(lit, aside), MeanBrightness(dark, aside), 0.02f) << "the street beside the car";
  EXPECT_GT(Share(lit, {{560, 400}, {160, 70}}, GlowingRed), 0.005f) << "the tail lamps glow";
  EXPECT_EQ(Share(dark, {{560, 400}, {160, 70}}, GlowingRed), 0.0f) << "and only once lit";
}

}  // namespace
