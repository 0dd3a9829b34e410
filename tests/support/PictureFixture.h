#pragma once
// Pictures drawn through the offscreen driver: a fixture with every back end and a GL window, frames
// shot and saved under pictures/ in the test's working directory for people to look at, and helpers
// to check what a region of a picture shows. Skips where no GL context can be made.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/scenes/SceneTable.h"
#include "driving/CameraOrbit.h"
#include "driving/ChaseRig.h"
#include "platform/Backends.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/ui/RectTransform.h"
#include "state/ContentNames.h"
#include "support/EngineFixture.h"
#include "support/SharedClips.h"

namespace testsupport {

using platform::render::Image;

inline glm::vec3 Pixel(const Image& image, int x, int y) {
  const auto i = static_cast<std::size_t>((y * image.width + x) * 4);
  return glm::vec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]) / 255.0f;
}

// Share of the pixels inside `rect` (screen pixels) for which `test` holds.
template <class Test>
float Share(const Image& image, const platform::ui::UiRect& rect, Test test) {
  int hits = 0;
  int total = 0;
  for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max().y); ++y)
    for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max().x); ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      ++total;
      if (test(Pixel(image, x, y))) ++hits;
    }
  return total > 0 ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

inline bool White(glm::vec3 c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
inline bool Dark(glm::vec3 c) { return c.r + c.g + c.b < 0.6f; }
// Grey of streets and kerbs: no hue, neither black nor white.
inline bool Asphalt(glm::vec3 c) {
  return std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.1f && c.r > 0.15f && c.r < 0.85f;
}

// Stops (or starts again) the chase rig and orbit camera moving the main camera, for a placed view.
inline void HoldCamera(platform::SceneObject& eye, bool hold) {
  if (auto* orbit = eye.GetComponent<driving::CameraOrbit>()) orbit->SetEnabled(!hold);
  if (platform::Transform* pivot = eye.transform().parent())
    if (auto* rig = pivot->object().GetComponent<driving::ChaseRig>()) rig->SetEnabled(!hold);
}

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<platform::Engine>(TestEngineConfig());
    engine->log().SetConsoleLevel(spdlog::level::err);
    platform::BackendOptions options;
    options.window = true;
    options.renderer.window.offscreen = true;
    options.renderer.window.width = windowSize.x;
    options.renderer.window.height = windowSize.y;
    options.clips = SharedClips();
    backends = platform::InstallBackends(*engine, options);
    if (backends.renderer == nullptr) GTEST_SKIP() << "no GL context here; pictures not drawn";
    content::RegisterScenes(engine->scenes());
    std::filesystem::create_directories("pictures");
  }

  // Runs `frames` frames and keeps the last one drawn, saved as pictures/<name>.png.
  Image Shoot(const char* name, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine->Frame(1.0f / 60.0f);
      if (i + 1 < frames) backends.renderer->Present();
    }
    Image frame;
    EXPECT_TRUE(backends.renderer->CaptureFrame(frame));
    EXPECT_TRUE(backends.renderer->SaveScreenshot(std::string("pictures/") + name + ".png"));
    backends.renderer->Present();
    return frame;
  }
  // The parking city with car `carIndex`, built at once.
  void StartCity(int carIndex) {
    engine->prefs().SetInt("carSel", carIndex);
    engine->scenes().LoadScene(state::kParkingCityScene);
    engine->scenes().ProcessLoads();
  }
  // An object of the active scene by name, inactive ones too; a missing one fails the test.
  platform::SceneObject& Named(std::string_view name) {
    platform::SceneObject* o = engine->activeScene().FindIncludingInactive(std::string(name));
    if (o == nullptr) throw std::runtime_error("missing " + std::string(name));
    return *o;
  }
  // Where the main camera draws a world point, in screen pixels (y down).
  glm::vec2 OnScreen(glm::vec3 pointWS) {
    const auto& eye = *Named(state::kMainCameraName).GetComponent<platform::render::Camera>();
    const float aspect = static_cast<float>(windowSize.x) / static_cast<float>(windowSize.y);
    const glm::vec4 clip = eye.ProjectionMatrix(aspect) * eye.ViewMatrix() * glm::vec4(pointWS, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(0.5f + 0.5f * ndc.x) * static_cast<float>(windowSize.x),
            (0.5f - 0.5f * ndc.y) * static_cast<float>(windowSize.y)};
  }
  platform::ui::UiRect RectOf(const char* name) {
    platform::SceneObject* o = engine->Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o != nullptr ? platform::ui::RectTransform::ScreenRectOf(*o) : platform::ui::UiRect{};
  }

  std::unique_ptr<platform::Engine> engine;
  platform::Backends backends;
  glm::ivec2 windowSize{1280, 720};  // set before SetUp runs (in a derived fixture's constructor)
};

}  // namespace testsupport
