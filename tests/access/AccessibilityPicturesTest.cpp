// Pictures of the settings' ACCESSIBILITY section, and of the menus and the city HUD at the largest
// interface size, for people to look at; checked where a fault would show: the section is drawn, the
// larger size really draws larger, and the HUD's top row keeps apart at it.

#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiSystem.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/PictureFixture.h"

namespace {

using platform::ui::UiRect;

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

class AccessibilityPicturesTest : public testsupport::PictureTest {};

TEST_F(AccessibilityPicturesTest, TheSectionOnTheSettingsScreenAndTheScreenAtTheLargestSize) {
  engine->scenes().LoadScene(state::kSettingsMenuScene);
  engine->scenes().ProcessLoads();
  Shoot("warm_up", 5);
  auto& view = *Named("SettingsScroll").GetComponent<platform::ui::ScrollView>();
  // Scroll until the section's heading stands near the top of the view.
  const UiRect viewport = platform::ui::RectTransform::ScreenRectOf(view.object());
  for (int step = 0; step <= 100; ++step) {
    view.SetNormalizedPosition({0.0f, static_cast<float>(step) / 100.0f});
    Shoot("warm_up", 1);
    if (RectOf("AccessibilityHeading").min.y <= viewport.min.y + 40.0f) break;
  }
  Shoot("access_settings_section", 5);
  for (const char* row : {"ColourSafeRow", "UiScaleRow", "OneHandedRow", "HandbrakeModeRow"}) {
    const UiRect r = RectOf(row);
    EXPECT_GE(r.min.y, viewport.min.y) << row << " in view";
    EXPECT_LE(r.max().y, viewport.max().y) << row << " in view";
  }

  const float before = RectOf("AccessibilityHeading").size.y;
  platform::ui::UiSystem::Of(*engine)->SetPlayerScale(1.5f);
  Shoot("access_settings_150", 5);
  EXPECT_GT(RectOf("AccessibilityHeading").size.y, before * 1.3f) << "drawn larger, as far as the screen has room";

  // The main menu fills its screen: it keeps its size rather than run into itself.
  engine->scenes().LoadScene(state::kMainMenuScene);
  engine->scenes().ProcessLoads();
  Shoot("access_main_menu_150", 90);
  const UiRect play = RectOf("PlayButton");
  platform::ui::UiSystem::Of(*engine)->SetPlayerScale(1.0f);
  Shoot("warm_up", 2);
  EXPECT_FLOAT_EQ(RectOf("PlayButton").size.x, play.size.x);
}

TEST_F(AccessibilityPicturesTest, TheCityHudAtTheLargestSizeKeepsItsTopRowApart) {
  engine->prefs().SetInt(state::keys::uiScalePercent, 150);
  StartCity(5);
  Shoot("access_city_150", 60);
  const char* top[] = {"PauseButton", "ResetButton", "CameraButton", "CrashPanel", "HeadlightsButton"};
  for (std::size_t i = 0; i < std::size(top); ++i)
    for (std::size_t j = i + 1; j < std::size(top); ++j)
      EXPECT_FALSE(Overlap(RectOf(top[i]), RectOf(top[j]))) << top[i] << " over " << top[j];
  EXPECT_FALSE(Overlap(RectOf("SteeringWheel"), RectOf("MinimapFrame"))) << "the wheel under the corner map";
}

}  // namespace
