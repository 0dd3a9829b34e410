// Pictures of the menu, the loading screen and the city reached from it, drawn through the offscreen
// driver, saved under pictures/ in the test's working directory for people to look at, and checked
// where it matters: the picture is not blank and the labels are drawn inside their rects.

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "state/ContentNames.h"
#include "support/PictureFixture.h"

namespace {

using testsupport::Dark;
using testsupport::Image;
using testsupport::Share;
using testsupport::White;

class ScenePicturesTest : public testsupport::PictureTest {};

TEST_F(ScenePicturesTest, MenuLoadingScreenAndTheCityDraw) {
  engine->prefs().SetInt("carSel", 14);
  engine->prefs().SetInt("chosenColorGTI", 2);  // red, as after the first start: a blue car reads as sky below
  engine->prefs().SetInt("isTutorialPopUpShown", 1);
  engine->scenes().LoadScene(state::kMainMenuScene);
  const Image menu = Shoot("main_menu", 30);  // the buttons slid in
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
  const Image loading = Shoot("loading_screen", 15);  // the button's pulse, then the loading screen
  ASSERT_EQ(engine->activeScene().name(), state::kMainMenuScene) << "still loading";
  EXPECT_GT(Share(loading, RectOf("LoadingText"), White), 0.02f);
  EXPECT_GT(Share(loading, RectOf("TipText"), [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }),
            0.01f)
      << "the tip in gold";
  EXPECT_LT(Share(loading, RectOf("LoadingBand"), Dark), 1.0f);

  ASSERT_TRUE(engine->RunUntil([&] { return engine->activeScene().name() == state::kParkingCityScene; }, 30));
  const Image city = Shoot("city_from_menu", 30);
  EXPECT_GT(Share(city, {{380, 250}, {520, 40}}, testsupport::Asphalt), 0.5f) << "the street ahead";
  EXPECT_GT(Share(city, RectOf("CrashText"), White), 0.02f) << "the crash counter";
  // The chase camera looks at the car from behind: its body fills the middle of the picture.
  const platform::ui::UiRect middle{{600, 330}, {80, 40}};
  EXPECT_LT(Share(city, middle, [](glm::vec3 c) { return c.b > c.r && c.b > 0.5f; }), 0.2f) << "the car, not sky";
}

}  // namespace
