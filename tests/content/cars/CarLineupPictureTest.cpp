// Pictures of the 26 car models for people to look at, drawn through the offscreen driver and saved
// under pictures/: a showroom line-up in two rows, and a side-view sheet that shows each outline
// (bonnet, screen rake, roof, tail) undistorted. Skips when no GL context can be created.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "content/cars/CarModels.h"
#include "content/cars/CarSpecs.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"

namespace content::cars {
namespace {

using namespace platform;
using namespace platform::render;

class CarPicturesTest : public ::testing::Test {
 protected:
  void Open(int width, int height) {
    engine.log().SetConsoleLevel(spdlog::level::warn);
    RendererOptions options;
    options.window.width = width;
    options.window.height = height;
    options.window.offscreen = true;
    renderer = GlRenderer::Create(engine.log(), options);
    if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 context through the offscreen driver on this machine";
    RenderSystem::Install(engine);  // the worlds this renderer draws; it is called directly
    std::filesystem::create_directories("pictures");
    Scene& scene = engine.activeScene();
    SceneObject& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({48, 35, 0});
    sun.AddComponent<Light>().shadowStrength = 0.6f;
    auto& settings = scene.CreateObject("Settings").AddComponent<RenderSettings>();
    settings.fog = false;
    settings.shadowDistance = 90.0f;
  }
  void Ground(float size) {
    auto floor = std::make_shared<Material>();
    floor->baseColor = {0.62f, 0.63f, 0.64f, 1};
    engine.activeScene().CreateObject("Floor").AddComponent<MeshRenderer>(MeshBuilder::Plane({size, size}), floor);
  }
  SceneObject& Place(int car, glm::vec3 position, float heading) {
    SceneObject& root = engine.activeScene().Instantiate(*CarModel(car));
    root.transform().SetPosition(position);
    root.transform().SetEulerAngles({0, heading, 0});
    return root;
  }
  // Draws one frame, saves it and returns how many distinct coarse colours it holds.
  std::size_t Shoot(const char* file) {
    renderer->Draw(engine);
    Image frame;
    EXPECT_TRUE(renderer->CaptureFrame(frame));
    EXPECT_TRUE(renderer->SaveScreenshot(file));
    std::set<int> colours;
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4 * 97)
      colours.insert((frame.rgba[i] >> 5) << 6 | (frame.rgba[i + 1] >> 5) << 3 | (frame.rgba[i + 2] >> 5));
    return colours.size();
  }

  Engine engine;
  std::unique_ptr<GlRenderer> renderer;
};

TEST_F(CarPicturesTest, ShowroomLineUpOfAllCars) {
  Open(2400, 1000);
  Ground(200.0f);
  constexpr int kPerRow = 13;
  constexpr float kSpacing = 3.7f;
  for (int i = 1; i <= kCarModelCount; ++i) {
    const int row = (i - 1) / kPerRow, col = (i - 1) % kPerRow;
    // The camera looks along -z, so car 1 goes to +x to read first from the left.
    const float x = (0.5f * (kPerRow - 1) - static_cast<float>(col)) * kSpacing;
    Place(i, {x - (row == 1 ? 1.2f : 0.0f), 0.0f, row == 0 ? 0.0f : -9.0f}, 50.0f);
  }
  SceneObject& cam = engine.activeScene().CreateObject("Camera");
  cam.transform().SetPosition({0.0f, 10.0f, 30.0f});
  cam.transform().SetEulerAngles({18.0f, 180.0f, 0.0f});
  cam.AddComponent<Camera>().fieldOfView = 36.0f;
  // Paint, glass, tyres, lamps, floor and sky: far more than the few colours of an empty view.
  EXPECT_GT(Shoot("pictures/car_lineup.png"), 20u);
}

TEST_F(CarPicturesTest, SideViewSheetOfAllCars) {
  Open(1600, 1100);
  constexpr int kColumns = 4;
  for (int i = 1; i <= kCarModelCount; ++i) {
    const int row = (i - 1) / kColumns, col = (i - 1) % kColumns;
    // Seen from the left: the camera looks along +x, so screen-right is -z.
    Place(i, {0.0f, -2.3f * static_cast<float>(row), -5.8f * static_cast<float>(col)}, 0.0f);
  }
  SceneObject& cam = engine.activeScene().CreateObject("Camera");
  cam.transform().SetPosition({-30.0f, -6.2f, -8.7f});
  cam.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  auto& camera = cam.AddComponent<Camera>();
  camera.projection = Camera::Projection::Orthographic;
  camera.orthographicSize = 8.4f;
  camera.clearFlags = Camera::ClearFlags::SolidColor;
  camera.backgroundColor = {0.85f, 0.87f, 0.9f, 1};
  EXPECT_GT(Shoot("pictures/car_profiles.png"), 10u);
}

}  // namespace
}  // namespace content::cars
