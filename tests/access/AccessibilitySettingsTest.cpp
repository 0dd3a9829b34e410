// The accessibility settings as a player meets them: changed on the settings screen, found again
// after the game starts anew on the same data folder, and at work in the parking city; and saved
// values the game cannot use, read as the nearest good ones with a line in the log.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "content/city/CityNav.h"
#include "content/scenes/SceneTable.h"
#include "driving/ChaseRig.h"
#include "driving/HandbrakeHold.h"
#include "driving/HudPalette.h"
#include "driving/ParkingSensors.h"
#include "menus/AccessibilitySettings.h"
#include "menus/SavedSettings.h"
#include "parking/DrivingFeedback.h"
#include "platform/Backends.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Event.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"
#include "support/SharedCityNav.h"
#include "support/SharedClips.h"

namespace {

namespace fs = std::filesystem;
using platform::Engine;
using platform::SceneObject;

// The game as the app starts it: every back end headless, the scene table, the saved settings.
struct Game {
  explicit Game(const platform::EngineConfig& config) : engine(config) {
    engine.log().SetConsoleLevel(spdlog::level::err);
    platform::BackendOptions options;
    options.clips = testsupport::SharedClips();
    backends = platform::InstallBackends(engine, options);
    content::RegisterScenes(engine.scenes());
    menus::ApplySavedSettings(engine);
  }
  // A failed ASSERT returns from Load only, not from the test that called it, so the test's later
  // steps still run.
  void Load(std::string_view name) {
    ASSERT_TRUE(engine.scenes().LoadScene(name));
    engine.RunFrames(2);
  }
  template <class T>
  T& Control(const std::string& name) {
    // The search takes in inactive objects, so a control on a hidden panel is found too. A missing
    // one throws, because ASSERT needs a void function and this one must return a reference.
    SceneObject* o = engine.activeScene().FindIncludingInactive(name);
    if (o == nullptr || o->GetComponent<T>() == nullptr) throw std::runtime_error("no control " + name);
    return *o->GetComponent<T>();
  }
  SceneObject* Named(const std::string& name) { return engine.activeScene().FindIncludingInactive(name); }
  SceneObject* Car() { return engine.FindWithTag(state::kPlayerCarTag); }

  // The engine is declared before the back ends so that it is built first and destroyed last; they
  // are installed into it.
  Engine engine;
  platform::Backends backends;
};

// One setting followed through the whole test: change runs in the first game, saved and applied in
// the second. An ASSERT inside a function leaves that function only, so the remaining cases are
// still checked.
struct SettingCase {
  const char* what;
  std::function<void(Game&)> change;   // on the settings screen
  std::function<void(Game&)> saved;    // in the store and as read back
  std::function<void(Game&)> applied;  // in the parking city
};

// The cases share one game in each phase, so all the settings are in force together when the city
// is checked. A new case must not undo what an earlier one set.
const SettingCase kCases[] = {
    {"colour-safe palette", [](Game& g) { g.Control<platform::ui::Toggle>("ColourSafeToggle").SetIsOn(true); },
     [](Game& g) {
       EXPECT_EQ(g.engine.prefs().GetInt(state::keys::colourSafePalette), 1);
       EXPECT_TRUE(menus::SavedAccessibility(g.engine.prefs()).colourSafePalette);
     },
     [](Game& g) {
       EXPECT_NE(g.Named("FrontDistance"), nullptr) << "the sensor gauge shows distances in figures";
       EXPECT_NE(g.Named("WheelIndicatorAllIn"), nullptr) << "the wheel indicator has its check mark";
       ASSERT_NE(g.Car(), nullptr);
       EXPECT_EQ(g.Car()->GetComponent<driving::ParkingSensors>()->litColors,
                 driving::ColourSafeHudPalette().sensorLit);
     }},
    {"interface size",
     [](Game& g) {
       auto& slider = g.Control<platform::ui::Slider>("UiScaleSlider");
       // 127 rounds to 130, which is stored as a percentage and used as a scale of 1.3. The scale
       // is read after the pointer-up event, since letting go of the slider is what applies it.
       slider.SetValue(127.0f);  // lands on its step of ten
       slider.onPointerUp.Invoke(platform::ui::PointerEvent{});
       EXPECT_FLOAT_EQ(platform::ui::UiSystem::Of(g.engine)->playerScale(), 1.3f) << "at once when let go";
     },
     [](Game& g) {
       EXPECT_EQ(g.engine.prefs().GetInt(state::keys::uiScalePercent), 130);
       EXPECT_FLOAT_EQ(platform::ui::UiSystem::Of(g.engine)->playerScale(), 1.3f) << "restored at start";
     },
     [](Game& g) { EXPECT_FLOAT_EQ(platform::ui::UiSystem::Of(g.engine)->playerScale(), 1.3f); }},
    {"one-handed layout", [](Game& g) { g.Control<platform::ui::Dropdown>("OneHandedDropdown").SetValue(2); },
     [](Game& g) {
       // One dropdown choice is stored under two keys: option 2 becomes layout 1 and side 1, which
       // read back together as Right.
       EXPECT_EQ(g.engine.prefs().GetInt(state::keys::oneHandedLayout), 1);
       EXPECT_EQ(g.engine.prefs().GetInt(state::keys::oneHandedSide), 1);
       EXPECT_EQ(menus::SavedAccessibility(g.engine.prefs()).oneHanded, menus::OneHandedLayout::Right);
     },
     [](Game& g) {
       SceneObject* box = g.Named("OneHandedControls");
       ASSERT_NE(box, nullptr);
       EXPECT_NE(box->FindChild("SteeringWheel"), nullptr);
       EXPECT_NE(box->FindChild(state::kHandbrakeButtonName), nullptr);
     }},
    {"handbrake held", [](Game& g) { g.Control<platform::ui::Dropdown>("HandbrakeModeDropdown").SetValue(1); },
     [](Game& g) { EXPECT_EQ(g.engine.prefs().GetInt(state::keys::handbrakeHold), 1); },
     [](Game& g) {
       EXPECT_TRUE(g.Named(std::string(state::kHandbrakeButtonName))->GetComponent<driving::HandbrakeHold>()->hold);
     }},
    {"reduced camera motion", [](Game& g) { g.Control<platform::ui::Toggle>("ReducedMotionToggle").SetIsOn(true); },
     [](Game& g) { EXPECT_EQ(g.engine.prefs().GetInt(state::keys::reducedCameraMotion), 1); },
     [](Game& g) { EXPECT_TRUE(g.Named("CameraPivot")->GetComponent<driving::ChaseRig>()->reducedMotion); }},
    {"sound captions", [](Game& g) { g.Control<platform::ui::Toggle>("SubtitlesToggle").SetIsOn(true); },
     [](Game& g) { EXPECT_EQ(g.engine.prefs().GetInt(state::keys::subtitlesOn), 1); },
     [](Game& g) {
       ASSERT_NE(g.Named("SubtitlesCanvas"), nullptr);
       g.Control<platform::ui::Button>("LeftBlinkerButton").onClick.Invoke();
       // The caption is given a few frames to appear after the press. The button is pressed again
       // below because the next case runs in the same game.
       g.engine.RunFrames(5);
       EXPECT_EQ(g.Control<platform::ui::Text>("SubtitlesText").text, "[blinker ticking]");
       g.Control<platform::ui::Button>("LeftBlinkerButton").onClick.Invoke();
     }},
    {"controller rumble off", [](Game& g) { g.Control<platform::ui::Toggle>("RumbleToggle").SetIsOn(false); },
     [](Game& g) {
       EXPECT_EQ(g.engine.prefs().GetInt(state::keys::controllerRumbleOn), 0);
       // Rumble is on when nothing is saved, so this case switches it off. Reading back false
       // proves that the 0 was really stored, which a default could not fake.
       EXPECT_FALSE(menus::SavedAccessibility(g.engine.prefs()).controllerRumble);
     },
     [](Game& g) { EXPECT_FALSE(g.Named("DrivingFeedback")->GetComponent<parking::DrivingFeedback>()->rumbleOn); }},
};

TEST(AccessibilitySettings, ChangedOnTheSettingsScreenComeBackAfterARestartAndReachTheCity) {
  const platform::EngineConfig config = testsupport::FreshDataFolderWithCityNav("access");
  {
    // The inner scope destroys this game before the next one opens the same data folder, so the
    // second has to get its settings from what was saved there.
    Game first(config);
    first.Load(state::kSettingsMenuScene);
    for (const SettingCase& c : kCases) {
      SCOPED_TRACE(c.what);
      c.change(first);
    }
  }
  {
    Game again(config);
    // These checks run before any scene is loaded, so the values, the restored interface scale
    // included, can come only from the store and from ApplySavedSettings in the constructor.
    for (const SettingCase& c : kCases) {
      SCOPED_TRACE(c.what);
      c.saved(again);
    }
    again.engine.prefs().SetInt("carSel", 5);
    again.Load(state::kParkingCityScene);
    again.engine.RunFrames(80);  // the car is there and every look-up has found it
    for (const SettingCase& c : kCases) {
      SCOPED_TRACE(c.what);
      c.applied(again);
    }
  }
  // Both games are gone by now, so neither still uses the folder. The error_code overload reports
  // a failed removal instead of throwing, and a leftover folder does not fail the test.
  std::error_code ignored;
  fs::remove_all(*config.dataDir, ignored);
}

class SavedAccessibilityTest : public testsupport::EngineTest {};

TEST_F(SavedAccessibilityTest, NothingSavedIsTheDefaults) {
  EXPECT_EQ(menus::SavedAccessibility(prefs()), menus::AccessibilitySettings{});
  // The comparison above would hold whatever the defaults were, so these two are pinned by value.
  EXPECT_TRUE(menus::AccessibilitySettings{}.controllerRumble) << "rumble is on unless switched off";
  EXPECT_FALSE(menus::AccessibilitySettings{}.subtitles);
}

TEST_F(SavedAccessibilityTest, UnusableValuesReadAsTheNearestGoodOneWithALineInTheLog) {
  // One stored value, the check on what it reads as, and whether reading it must leave a line in
  // the log.
  struct Bad {
    std::string_view key;
    std::int32_t saved;
    std::function<void(const menus::AccessibilitySettings&)> reads;
    bool logged;
  };
  // Sizes are held to 80..150 and rounded to a step of ten: 300 reads as 150, 20 as 80 and 86 as
  // 90. 120 is already good and must pass without a log line. Switches accept no stray numbers and
  // fall back to their defaults, so 7 leaves the palette off and -1 leaves rumble on.
  const Bad cases[] = {
      {state::keys::uiScalePercent, 300, [](const auto& s) { EXPECT_EQ(s.uiScalePercent, 150); }, true},
      {state::keys::uiScalePercent, 20, [](const auto& s) { EXPECT_EQ(s.uiScalePercent, 80); }, true},
      {state::keys::uiScalePercent, 86, [](const auto& s) { EXPECT_EQ(s.uiScalePercent, 90); }, true},
      {state::keys::uiScalePercent, 120, [](const auto& s) { EXPECT_EQ(s.uiScalePercent, 120); }, false},
      {state::keys::colourSafePalette, 7, [](const auto& s) { EXPECT_FALSE(s.colourSafePalette); }, true},
      {state::keys::controllerRumbleOn, -1, [](const auto& s) { EXPECT_TRUE(s.controllerRumble); }, true},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.saved));
    // Without this, a bad value left by the case before would be read again and could log a line
    // that this case does not expect.
    prefs().DeleteAll();
    prefs().SetInt(c.key, c.saved);
    // The capture starts after the value is stored and just before it is read, so the lines it
    // sees come from the reading.
    platform::LogCapture capture(engine.log());
    c.reads(menus::SavedAccessibility(prefs(), &engine.log()));
    // The log calls the scale "interface size" and the other settings by their key, so the text
    // looked for depends on the case. For 120 the match must be absent.
    EXPECT_EQ(capture.Contains(c.key == state::keys::uiScalePercent ? "interface size" : c.key), c.logged);
    // Reading corrects only the returned settings and writes nothing back: a stored 300 stays 300
    // although it reads as 150.
    EXPECT_EQ(prefs().GetInt(c.key), c.saved) << "the store keeps what it had";
  }
}

TEST_F(SavedAccessibilityTest, OneHandedOffKeepsTheChosenSide) {
  menus::SaveOneHandedLayout(prefs(), menus::OneHandedLayout::Left);
  EXPECT_EQ(menus::SavedAccessibility(prefs()).oneHanded, menus::OneHandedLayout::Left);
  menus::SaveOneHandedLayout(prefs(), menus::OneHandedLayout::Right);
  // Saving Right set the side to 1. Off must change the layout alone, so the side is still 1
  // afterwards while the settings read as Off.
  menus::SaveOneHandedLayout(prefs(), menus::OneHandedLayout::Off);
  EXPECT_EQ(menus::SavedAccessibility(prefs()).oneHanded, menus::OneHandedLayout::Off);
  EXPECT_EQ(prefs().GetInt(state::keys::oneHandedSide), 1) << "the side waits for the layout to come back on";
}

}  // namespace
