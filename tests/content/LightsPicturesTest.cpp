// Pictures of the car's lights in the parking city, seen from the chase view behind the car: the car
// at rest with its lights off, then the right blinker mid-flash with the brake lights lit. Saved under
// pictures/ (city_lights_off, city_blinker_brake) for people to look at; checked where a fault would
// show: the lamps' spots on the screen and the blinker buttons.

#include <gtest/gtest.h>

#include <glm/mat4x4.hpp>

#include "content/cars/CarModels.h"
#include "driving/CarLights.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "state/ContentNames.h"
#include "support/PictureFixture.h"

namespace {

using testsupport::Image;
using testsupport::Share;

// A square of `half` pixels round where the world point shows through the main camera.
platform::ui::UiRect SpotOf(platform::SceneObject& eye, const Image& image, glm::vec3 pointWS, float half = 2.0f) {
  const auto& camera = *eye.GetComponent<platform::render::Camera>();
  const float aspect = static_cast<float>(image.width) / static_cast<float>(image.height);
  const glm::vec4 clip = camera.ProjectionMatrix(aspect) *
                         platform::render::Camera::ViewMatrixFor(eye.transform().localToWorld()) *
                         glm::vec4(pointWS, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  const glm::vec2 pixel{(ndc.x * 0.5f + 0.5f) * static_cast<float>(image.width),
                        (0.5f - ndc.y * 0.5f) * static_cast<float>(image.height)};
  return {pixel - glm::vec2(half), glm::vec2(2.0f * half)};
}

bool Amber(glm::vec3 c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }
bool BrightRed(glm::vec3 c) { return c.r > 0.75f && c.g < 0.45f && c.b < 0.45f; }
bool Green(glm::vec3 c) { return c.g > 0.7f && c.r < 0.5f && c.b < 0.6f; }

class LightsPicturesTest : public testsupport::PictureTest {};

TEST_F(LightsPicturesTest, BlinkerMidFlashAndBrakeLightsLit) {
  StartCity(5);                                    // grey, so neither lamp colour is the paint's
  const Image off = Shoot("city_lights_off", 80);  // the lights are found and put out by now
  platform::SceneObject& car = *engine->FindWithTag(state::kPlayerCarTag);
  platform::SceneObject& eye = Named(state::kMainCameraName);
  platform::SceneObject& blinker = *car.FindChild(state::kRightBlinkerName);
  const auto& brake = *car.FindChild(state::kBrakeLightsName)->GetComponent<platform::render::MeshRenderer>();
  const platform::render::Bounds lens = brake.mesh->bounds;  // both lamps, in the car's frame
  const glm::vec3 rightBrakeWS =
      car.transform().TransformPoint({lens.max.x - 0.15f, 0.5f * (lens.min.y + lens.max.y), lens.min.z});

  Named("RightBlinkerButton").GetComponent<platform::ui::Button>()->onClick.Invoke();
  Named("HudCanvas").GetComponent<driving::CarLights>()->BrakePointerDown();
  // 0.6 s on: the second half of the beat, the lamp lit.
  const Image on = Shoot("city_blinker_brake", 36);

  const auto blinkerSpot = SpotOf(eye, on, blinker.transform().position());
  EXPECT_GT(Share(on, blinkerSpot, Amber), 0.3f) << "the right rear blinker flashes";
  EXPECT_LT(Share(off, SpotOf(eye, off, blinker.transform().position()), Amber), 0.05f);
  const auto brakeSpot = SpotOf(eye, on, rightBrakeWS);
  EXPECT_GT(Share(on, brakeSpot, BrightRed), 0.3f) << "the brake light glows";
  EXPECT_LT(Share(off, SpotOf(eye, off, rightBrakeWS), BrightRed), 0.05f);

  EXPECT_GT(Share(on, RectOf("RightBlinkerButton"), Green), 0.05f) << "the right button flashes green";
  EXPECT_LT(Share(on, RectOf("LeftBlinkerButton"), Green), 0.01f);
}

}  // namespace
