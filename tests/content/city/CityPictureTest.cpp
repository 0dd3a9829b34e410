// Pictures of the city drawn through the offscreen driver and saved under pictures/ in the test's
// working directory for people to look at: a top-down view of the middle of the city, where the
// raised pads stand close together, and the view down the street from the car's start. Checked where
// it matters: streets are drawn where the layout has them, a pad top where a bay stands.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/city/CityLayout.h"
#include "platform/Backends.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "support/EngineFixture.h"
#include "support/SharedCity.h"

namespace {

using platform::render::Camera;
using platform::render::Image;
namespace city = content::city;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

glm::vec3 Pixel(const Image& image, glm::ivec2 p) {
  const auto i = static_cast<std::size_t>((p.y * image.width + p.x) * 4);
  return glm::vec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]) / 255.0f;
}

class CityPictureTest : public testsupport::SharedCity<> {
 protected:
  void SetUp() override {
    engine = std::make_unique<platform::Engine>(testsupport::TestEngineConfig());
    engine->log().SetConsoleLevel(spdlog::level::err);
    platform::BackendOptions options;
    options.window = true;
    options.renderer.window.offscreen = true;
    backends = platform::InstallBackends(*engine, options);
    if (backends.renderer == nullptr) GTEST_SKIP() << "no GL context here; pictures not drawn";
    engine->scenes().Register(
        {"CityPicture", 90, [slot = LayoutSlot()](platform::SceneStages& stages) {
           stages.Add([](platform::Scene& scene) {
             auto& settings = scene.CreateObject("RenderSettings").AddComponent<platform::render::RenderSettings>();
             settings.fogStart = 400.0f;
             settings.fogEnd = 1500.0f;
             settings.shadowDistance = 120.0f;
             platform::SceneObject& sun = scene.CreateObject("Sun");
             sun.transform().SetEulerAngles({55.0f, -35.0f, 0.0f});
             sun.AddComponent<platform::render::Light>();
             scene.CreateObject("Eye").AddComponent<Camera>().farClip = 2000.0f;
           });
           city::AddCityStages(stages, slot);
         }});
    ASSERT_TRUE(engine->scenes().LoadScene("CityPicture"));
    engine->RunFrames(1);
    std::filesystem::create_directories("pictures");
  }

  Camera& Eye() { return *engine->Find("Eye")->GetComponent<Camera>(); }
  platform::render::RenderSettings& Settings() {
    return *engine->Find("RenderSettings")->GetComponent<platform::render::RenderSettings>();
  }
  // Pictures from high up show the props that a driver only sees close by.
  void DrawEverythingAtAnyDistance() {
    for (const auto& o : engine->activeScene().objects())
      if (auto* r = o->GetComponent<platform::render::MeshRenderer>()) r->cullDistance = 0.0f;
  }

  Image Shoot(const std::string& name) {
    engine->Frame(1.0f / 60.0f);
    Image frame;
    EXPECT_TRUE(backends.renderer->CaptureFrame(frame));
    EXPECT_TRUE(backends.renderer->SaveScreenshot("pictures/" + name + ".png"));
    backends.renderer->Present();
    return frame;
  }

  // Straight down onto `centreXZ`, `halfHeight` metres from the middle to the top of the picture.
  void LookDown(glm::vec2 centreXZ, float halfHeight) {
    Camera& eye = Eye();
    eye.projection = Camera::Projection::Orthographic;
    eye.clearFlags = Camera::ClearFlags::SolidColor;
    Settings().fog = false;
    eye.orthographicSize = halfHeight;
    eye.transform().SetPosition({centreXZ.x, 300.0f, centreXZ.y});
    eye.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // forward is down, +z at the top of the picture
  }
  // The pixel a ground point falls on in a LookDown picture.
  glm::ivec2 PixelOf(glm::vec2 xz, glm::vec2 centreXZ, float halfHeight) const {
    const float perPixel = 2.0f * halfHeight / static_cast<float>(kHeight);
    const glm::vec2 d = (xz - centreXZ) / perPixel;
    return {static_cast<int>(kWidth / 2 + d.x), static_cast<int>(kHeight / 2 - d.y)};
  }

  std::unique_ptr<platform::Engine> engine;
  platform::Backends backends;
};

bool Grey(glm::vec3 c) { return std::abs(c.r - c.g) < 0.06f && std::abs(c.g - c.b) < 0.08f; }
bool Green(glm::vec3 c) { return c.g > c.r + 0.05f && c.g > c.b + 0.05f; }

TEST_F(CityPictureTest, FromAboveStreetsAndPadsAreWhereTheLayoutPutsThem) {
  DrawEverythingAtAnyDistance();
  const glm::vec2 centre(60.0f, 200.0f);
  constexpr float kHalf = 160.0f;
  LookDown(centre, kHalf);
  const Image top = Shoot("city_from_above");
  ASSERT_EQ(top.width, kWidth);
  // Every pad top in view shows its light paving; the bay's middle stays clear of buildings and trees.
  int pads = 0;
  for (const city::Place& place : Layout().places()) {
    const glm::ivec2 p = PixelOf({place.bayWS.x, place.bayWS.z}, centre, kHalf);
    if (p.x < 0 || p.y < 0 || p.x >= kWidth || p.y >= kHeight) continue;
    ++pads;
    EXPECT_TRUE(Grey(Pixel(top, p))) << "place " << place.number;
  }
  EXPECT_GE(pads, 8);
  // Street centrelines show asphalt or paint, not grass.
  int onStreet = 0;
  int grassy = 0;
  for (const city::Street& street : Layout().Streets())
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
      const glm::vec2 xz = glm::mix(street.fromXZ, street.toXZ, t);
      const glm::ivec2 p = PixelOf(xz, centre, kHalf);
      if (p.x < 0 || p.y < 0 || p.x >= kWidth || p.y >= kHeight) continue;
      ++onStreet;
      grassy += Green(Pixel(top, p)) ? 1 : 0;
    }
  EXPECT_GT(onStreet, 5);
  EXPECT_EQ(grassy, 0);

  LookDown({-700.0f, 550.0f}, 220.0f);
  Shoot("city_from_above_west");
  // The two raised pads standing closest together, and their ramps.
  LookDown({20.0f, 192.0f}, 24.0f);
  Shoot("city_pads_43_44");

  LookDown({100.0f, 185.0f}, 1100.0f);
  Shoot("city_whole");

  // A bird's eye view over the middle of the city, far enough to see the towers.
  Camera& eye = Eye();
  eye.projection = Camera::Projection::Perspective;
  eye.clearFlags = Camera::ClearFlags::Sky;
  Settings().fog = true;
  eye.transform().SetPosition({-150.0f, 160.0f, -150.0f});
  eye.transform().SetEulerAngles({32.0f, 40.0f, 0.0f});
  Shoot("city_aerial");
}

TEST_F(CityPictureTest, DownTheStreetFromTheStart) {
  const city::Pose start = Layout().CarStart();
  Camera& eye = Eye();
  eye.projection = Camera::Projection::Perspective;
  eye.transform().SetPosition(start.positionWS + glm::vec3(0.0f, 2.2f, 0.0f));
  eye.transform().SetEulerAngles({6.0f, start.heading, 0.0f});
  const Image street = Shoot("city_street_view");
  // The road ahead fills the bottom middle of the picture.
  int grey = 0;
  for (int x = 560; x < 720; x += 8) grey += Grey(Pixel(street, {x, 680})) ? 1 : 0;
  EXPECT_GT(grey, 15);
}

}  // namespace
