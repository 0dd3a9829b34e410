// Spot lights: which boxes a cone may reach (no GL), and through the offscreen driver the pool a cone
// lights on the ground, its soft rim, its colour, its fall with distance, the dark around it, the cap
// of the spots nearest the camera, and the lights that must light nothing. Skips the drawing where no GL context can be
// made.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpotLight.h"

namespace platform::render {
namespace {

TEST(SpotMayReachTest, TheConeAndItsRangeDecide) {
  // A cone from the origin along +z, 30 degrees to its edge, 20 m long.
  struct Case {
    const char* what;
    glm::vec3 centre, size;
    bool reached;
  };
  const Case cases[] = {
      {"on the axis ahead", {0, 0, 10}, {1, 1, 1}, true},
      {"round the apex", {0, 0, 0}, {4, 4, 4}, true},
      {"behind the lamp", {0, 0, -5}, {1, 1, 1}, false},
      {"beside, outside the cone", {8, 0, 5}, {1, 1, 1}, false},
      {"astride the cone's rim", {5.2f, 0, 8}, {1, 1, 1}, true},
      {"beyond the range", {0, 0, 22}, {1, 1, 1}, false},
      {"a long wall crossing the cone", {-30, 0, 15}, {80, 3, 0.2f}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpotMayReach({0, 0, 0}, {0, 0, 1}, 20.0f, 30.0f, Bounds::FromCenterSize(c.centre, c.size)), c.reached)
        << c.what;
}

constexpr int kSize = 200;
// Looking straight down from 20 m with a 60 degree view: the 200 pixels span 23.1 m.
constexpr float kPixelsPerMetre = kSize / (2.0f * 20.0f * 0.57735f);

glm::ivec3 PixelAt(const Image& image, glm::vec2 groundXZ) {
  // +x is right on screen; +z (forward of the downward camera's up) is up, and rows run bottom-up.
  const int x = static_cast<int>(kSize / 2 + groundXZ.x * kPixelsPerMetre);
  const int y = static_cast<int>(kSize / 2 + groundXZ.y * kPixelsPerMetre);
  const std::size_t i = (static_cast<std::size_t>(kSize - 1 - y) * image.width + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}
int Brightness(glm::ivec3 p) { return p.r + p.g + p.b; }

class SpotLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().SetConsoleLevel(spdlog::level::warn);
    RendererOptions options;
    options.window.width = kSize;
    options.window.height = kSize;
    options.window.offscreen = true;
    options.quality.antiAliasing = AntiAliasing::Off;
    renderer = GlRenderer::Create(engine.log(), options);
    if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 context through the offscreen driver on this machine";
    RenderSystem::Install(engine);
    // A grey ground in the dark: a faint ambient, no sun, no fog, a black background.
    Scene& scene = engine.activeScene();
    auto ground = std::make_shared<Material>();
    ground->baseColor = {0.6f, 0.6f, 0.6f, 1.0f};
    scene.CreateObject("Ground").AddComponent<MeshRenderer>(MeshBuilder::Plane({60, 60}), ground);
    auto& settings = scene.CreateObject("Settings").AddComponent<RenderSettings>();
    settings.ambientSkyColor = settings.ambientGroundColor = glm::vec3(0.05f);
    settings.fog = false;
    SceneObject& eye = scene.CreateObject("Camera");
    eye.transform().SetPosition({0, 20, 0});
    eye.transform().SetEulerAngles({90, 0, 0});
    auto& camera = eye.AddComponent<Camera>();
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    camera.backgroundColor = {0, 0, 0, 1};
  }

  // A spot 6 m over `groundXZ` shining straight down: its pool is 2.2 m across to the outer edge.
  SpotLight& Spot(glm::vec2 groundXZ, float height = 6.0f) {
    SceneObject& o = engine.activeScene().CreateObject("Spot");
    o.transform().SetPosition({groundXZ.x, height, groundXZ.y});
    o.transform().SetEulerAngles({90, 0, 0});
    auto& spot = o.AddComponent<SpotLight>();
    spot.color = glm::vec3(1.0f);
    spot.intensity = 3.0f;
    spot.range = 15.0f;
    spot.innerAngle = 10.0f;
    spot.outerAngle = 20.0f;
    return spot;
  }

  Image Draw() {
    renderer->Draw(engine);
    Image frame;
    EXPECT_TRUE(renderer->CaptureFrame(frame));
    renderer->Present();
    return frame;
  }

  Engine engine;
  std::unique_ptr<GlRenderer> renderer;
};

TEST_F(SpotLightTest, AConeLightsAPoolWithASoftRimAndLeavesTheRestDark) {
  const int dark = Brightness(PixelAt(Draw(), {0, 0}));
  Spot({0, 0}).color = {1.0f, 0.5f, 0.25f};
  const Image lit = Draw();
  const glm::ivec3 centre = PixelAt(lit, {0, 0});
  EXPECT_GT(Brightness(centre), dark + 200) << "the pool under the lamp";
  EXPECT_GT(centre.r, centre.g + 30) << "in the lamp's warm colour";
  EXPECT_GT(centre.g, centre.b + 15);
  // Between the inner cone (1.06 m out) and the outer (2.18 m) the light fades, without a step.
  const int rim = Brightness(PixelAt(lit, {1.6f, 0}));
  EXPECT_GT(rim, dark + 20);
  EXPECT_LT(rim, Brightness(centre) - 60);
  for (const glm::vec2 outside : {glm::vec2(3.0f, 0.0f), glm::vec2(0.0f, -3.0f), glm::vec2(-6.0f, 6.0f)})
    EXPECT_NEAR(Brightness(PixelAt(lit, outside)), dark, 3) << "outside the cone at " << outside.x << "," << outside.y;

  // The same lamp twice as high lights the ground less, fading out towards its range.
  Spot({-6.0f, 6.0f}, 12.0f).color = {1.0f, 0.5f, 0.25f};
  const int high = Brightness(PixelAt(Draw(), {-6.0f, 6.0f}));
  EXPECT_GT(high, dark + 20);
  EXPECT_LT(high, Brightness(centre) - 60);
}

TEST_F(SpotLightTest, AHiddenDisabledDarkOrShortSpotLightsNothing) {
  const int dark = Brightness(PixelAt(Draw(), {0, 0}));
  struct Case {
    const char* what;
    std::function<void(SpotLight&)> change;
  };
  const Case cases[] = {
      {"its object inactive", [](SpotLight& s) { s.object().SetActive(false); }},
      {"the component disabled", [](SpotLight& s) { s.SetEnabled(false); }},
      {"at zero intensity", [](SpotLight& s) { s.intensity = 0.0f; }},
      {"its range short of the ground", [](SpotLight& s) { s.range = 5.5f; }},
  };
  for (const Case& c : cases) {
    SpotLight& spot = Spot({0, 0});
    ASSERT_GT(Brightness(PixelAt(Draw(), {0, 0})), dark + 250);
    c.change(spot);
    EXPECT_LE(Brightness(PixelAt(Draw(), {0, 0})), dark + 3) << c.what;
    engine.activeScene().Destroy(spot.object());
    engine.Frame(1.0f / 60.0f);  // the destroy takes effect at the frame's end
  }
}

TEST_F(SpotLightTest, AConeFromBehindTheCameraStillLightsWhatIsInView) {
  const int dark = Brightness(PixelAt(Draw(), {4, 4}));
  SpotLight& above = Spot({4, 4}, 24.0f);  // 4 m over the camera, shining down past it
  above.range = 30.0f;
  above.intensity = 12.0f;
  const Image lit = Draw();
  EXPECT_GT(Brightness(PixelAt(lit, {4, 4})), dark + 100);
  EXPECT_NEAR(Brightness(PixelAt(lit, {-8, -8})), dark, 3) << "outside its cone";
}

TEST_F(SpotLightTest, TheFourSpotsNearestTheCameraLightTheView) {
  const int dark = Brightness(PixelAt(Draw(), {0, 0}));
  for (const float x : {-6.0f, -2.0f, 2.0f, 6.0f}) Spot({x, -5.0f});
  Spot({0.0f, 6.0f}, 3.0f).range = 30.0f;  // lower, so the farthest from the camera high above
  const Image frame = Draw();
  for (const float x : {-6.0f, -2.0f, 2.0f, 6.0f})
    EXPECT_GT(Brightness(PixelAt(frame, {x, -5.0f})), dark + 200) << "the spot at x " << x;
  EXPECT_LE(Brightness(PixelAt(frame, {0.0f, 6.0f})), dark + 3) << "a fifth spot, the farthest, is left out";
}

}  // namespace
}  // namespace platform::render
