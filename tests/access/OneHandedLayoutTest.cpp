// The one-handed layout: every driving control (wheel or steering buttons, pedals, gear lever,
// handbrake) in one bottom corner on the hand's side, none over another or over the speed dial and
// back-up picture that make way for them, all inside the screen, from the smallest interface size
// to the largest, on wide and square screens.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/scenes/DrivingAccessibility.h"
#include "content/scenes/ParkingCityUi.h"
#include "menus/AccessibilitySettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/GameFixture.h"

namespace {

using platform::ui::UiRect;

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

struct LayoutCase {
  float uiScale;
  bool rightHand;
  bool buttonSteering;  // the steering buttons and slider pedals instead of the wheel and push pedals
  glm::ivec2 screen;
};

class OneHandedLayoutTest : public testsupport::GameTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(OneHandedLayoutTest, AllControlsOnOneSideInsideTheScreenAndApart) {
  const LayoutCase c = GetParam();
  engine.SetScreenSize(c.screen, glm::vec4(0.0f, 0.0f, c.screen.x, c.screen.y));
  prefs().SetInt(state::keys::inputSelected, c.buttonSteering ? 2 : 1);
  prefs().SetInt(state::keys::sliderPedalsON, c.buttonSteering ? 1 : 0);
  {
    auto authoring = scene().BeginAuthoring();
    const content::ParkingCityUi ui = content::BuildParkingCityUi(scene(), {});
    menus::AccessibilitySettings settings;
    settings.uiScalePercent = static_cast<std::int32_t>(std::lround(c.uiScale * 100.0f));
    settings.oneHanded = c.rightHand ? menus::OneHandedLayout::Right : menus::OneHandedLayout::Left;
    content::ApplyAccessibility(scene(), ui, settings);
  }
  engine.RunFrames(3);

  const std::vector<std::string> controls =
      c.buttonSteering
          ? std::vector<std::string>{"SteerLeftButton", "SteerRightButton", "GasSlider",
                                     "BrakeSlider",     "GearLever",        std::string(state::kHandbrakeButtonName)}
          : std::vector<std::string>{"SteeringWheel", "GasPedal", "BrakePedal", "GearLever",
                                     std::string(state::kHandbrakeButtonName)};
  std::vector<std::pair<std::string, UiRect>> placed;
  const glm::vec2 screen(c.screen);
  for (const std::string& name : controls) {
    ASSERT_TRUE(Shown(name)) << name;
    const UiRect r = platform::ui::RectTransform::ScreenRectOf(Object(name));
    EXPECT_GE(r.min.x, 0.0f) << name;
    EXPECT_GE(r.min.y, 0.0f) << name;
    EXPECT_LE(r.max().x, screen.x) << name;
    EXPECT_LE(r.max().y, screen.y) << name;
    if (c.rightHand)
      EXPECT_GE(r.min.x, screen.x * 0.5f) << name << " on the right half";
    else
      EXPECT_LE(r.max().x, screen.x * 0.5f) << name << " on the left half";
    placed.emplace_back(name, r);
  }
  // What made way: the speed dial and the back-up picture, on the other side.
  for (const char* moved : {"GaugesUI", "BackUpCameraView"})
    placed.emplace_back(moved, platform::ui::RectTransform::ScreenRectOf(*scene().FindIncludingInactive(moved)));
  for (std::size_t i = 0; i < placed.size(); ++i)
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_FALSE(Overlap(placed[i].second, placed[j].second)) << placed[i].first << " over " << placed[j].first;

  // The wheel steers under the finger where it is drawn: the press lands on it.
  if (!c.buttonSteering) {
    const glm::vec2 centre = platform::ui::RectTransform::ScreenRectOf(Object("SteeringWheel")).center();
    platform::SceneObject* hit = platform::ui::UiSystem::Of(engine)->Raycast(centre);
    while (hit != nullptr && hit->name() != "SteeringWheel")
      hit = hit->transform().parent() != nullptr ? &hit->transform().parent()->object() : nullptr;
    EXPECT_NE(hit, nullptr) << "a press at the wheel's centre reaches the wheel";
  }
}

std::vector<LayoutCase> Cases() {
  std::vector<LayoutCase> cases;
  for (float scale : {0.8f, 1.5f})
    for (bool right : {false, true})
      for (bool buttons : {false, true})
        for (glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}, glm::ivec2{2400, 1080}})
          cases.push_back({scale, right, buttons, screen});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ScalesSidesAndScreens, OneHandedLayoutTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& p) {
                           const LayoutCase& c = p.param;
                           return std::to_string(static_cast<int>(c.uiScale * 100)) + (c.rightHand ? "Right" : "Left") +
                                  (c.buttonSteering ? "Buttons" : "Wheel") + std::to_string(c.screen.x) + "x" +
                                  std::to_string(c.screen.y);
                         });

}  // namespace

namespace {

class OneHandedLevelTest : public testsupport::GameTest {};

// The levels drive with slider controls built once the car is there, on a canvas of their own: they
// join the corner box, each clear of the wheel and the handbrake beside them.
TEST_F(OneHandedLevelTest, TheLevelsSliderControlsJoinTheCornerBox) {
  prefs().SetInt(state::keys::carSel, 1);
  for (const bool right : {false, true}) {
    SCOPED_TRACE(right ? "right hand" : "left hand");
    menus::SaveOneHandedLayout(prefs(), right ? menus::OneHandedLayout::Right : menus::OneHandedLayout::Left);
    Load(state::kLevel1Scene);
    engine.RunFrames(80);
    platform::SceneObject* sliders = engine.Find("SliderPedalsCanvas");
    ASSERT_NE(sliders, nullptr);
    std::vector<std::pair<std::string, UiRect>> placed;
    for (const char* name : {"GasSlider", "BrakeSlider", "GearSlider", "BrakeButton"}) {
      platform::SceneObject* control = sliders->FindChild(name);
      ASSERT_NE(control, nullptr) << name;
      EXPECT_EQ(control->transform().parent()->object().name(), "OneHandedSliderControls") << name;
      placed.emplace_back(name, platform::ui::RectTransform::ScreenRectOf(*control));
    }
    for (const char* name : {"SteeringWheel", "HandbrakeButton"})
      placed.emplace_back(name, platform::ui::RectTransform::ScreenRectOf(Object(name)));
    const float half = static_cast<float>(engine.screenSize().x) * 0.5f;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_TRUE(right ? placed[i].second.min.x >= half : placed[i].second.max().x <= half) << placed[i].first;
      for (std::size_t j = i + 1; j < placed.size(); ++j)
        EXPECT_FALSE(Overlap(placed[i].second, placed[j].second)) << placed[i].first << " over " << placed[j].first;
    }
  }
}

}  // namespace
