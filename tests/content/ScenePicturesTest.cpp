// Pictures of the menu, the loading screen and the test drive drawn through the offscreen driver, saved
// under pictures/ in the test's working directory for people to look at, and checked where it
// matters: the picture is not blank and the labels are drawn inside their rects.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "content/scenes/SceneTable.h"
#include "platform/Backends.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/GlRenderer.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/SharedClips.h"

namespace {

using platform::render::Image;

glm::vec3 Pixel(const Image& image, int x, int y) {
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

bool White(glm::vec3 c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
bool Dark(glm::vec3 c) { return c.r + c.g + c.b < 0.6f; }

class ScenePicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<platform::Engine>(testsupport::TestEngineConfig());
    engine->log().SetConsoleLevel(spdlog::level::err);
    platform::BackendOptions options;
    options.window = true;
    options.renderer.window.offscreen = true;
    options.clips = testsupport::SharedClips();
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
  platform::ui::UiRect RectOf(const char* name) {
    platform::SceneObject* o = engine->Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o != nullptr ? platform::ui::RectTransform::ScreenRectOf(*o) : platform::ui::UiRect{};
  }

  std::unique_ptr<platform::Engine> engine;
  platform::Backends backends;
};

TEST_F(ScenePicturesTest, MenuLoadingScreenAndTestDriveDraw) {
  engine->prefs().SetInt("carSel", 14);
  engine->scenes().LoadScene(content::kMainMenuName);
  const Image menu = Shoot("main_menu", 3);
  ASSERT_EQ(menu.width, 1280);
  EXPECT_GT(Share(menu, RectOf("Title"), White), 0.08f) << "the title's letters";
  EXPECT_GT(Share(menu, RectOf("MoneyTextPill"), Dark), 0.5f) << "the dark balance pill";
  EXPECT_GT(Share(menu, RectOf("MoneyText"), White), 0.01f) << "the balance digits";
  const auto button = RectOf("ParkingModeButton");
  EXPECT_GT(Share(menu, button, [](glm::vec3 c) { return c.g > 0.6f && c.r < 0.4f; }), 0.4f) << "a green button";

  // The parking-mode button, pressed as a mouse would.
  auto& script = backends.input->scripted();
  script.MoveMouse(button.center());
  script.MouseDown();
  engine->Frame(1.0f / 60.0f);
  backends.renderer->Present();
  script.MouseUp();
  const Image loading = Shoot("loading_screen", 3);
  ASSERT_EQ(engine->activeScene().name(), content::kMainMenuName) << "still loading";
  EXPECT_GT(Share(loading, RectOf("LoadingText"), White), 0.02f);
  EXPECT_GT(Share(loading, RectOf("TipText"), [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }), 0.01f)
      << "the tip in gold";
  EXPECT_LT(Share(loading, RectOf("LoadingBand"), Dark), 1.0f);

  ASSERT_TRUE(engine->RunUntil([&] { return engine->activeScene().name() == content::kParkingCityName; }, 30));
  const Image sandbox = Shoot("test_drive", 30);
  const platform::ui::UiRect top{{0, 0}, {1280, 40}};
  const platform::ui::UiRect bottom{{0, 600}, {1280, 120}};
  EXPECT_GT(Share(sandbox, top, [](glm::vec3 c) { return c.b > c.r && c.b > 0.5f; }), 0.5f) << "sky";
  EXPECT_GT(Share(sandbox, bottom, [](glm::vec3 c) { return c.b < 0.6f; }), 0.9f) << "ground and road";
  EXPECT_GT(Share(sandbox, RectOf("CarNameText"), [](glm::vec3 c) { return c.r > 0.8f && c.b < 0.4f; }), 0.02f);
  // The chase camera looks at the car from behind: its body fills the middle of the picture.
  const platform::ui::UiRect middle{{590, 326}, {100, 30}};  // its roof
  EXPECT_GT(Share(sandbox, middle, [](glm::vec3 c) { return c.r > 0.5f && c.g < 0.3f; }), 0.5f) << "the red car";
}

}  // namespace
