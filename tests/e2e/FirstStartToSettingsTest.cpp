// A new player's first hour, headless, as they would press through it: the first start asks about the
// tutorial, the tutorial is parked and pays, the menu's free bonus is watched, two videos in the shop
// buy a two-minute test drive in the city, the shop comes back and asks how it was, the settings are
// changed, and the game started again from the same data folder has kept every one of them.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "content/city/CityNav.h"
#include "content/scenes/ParkingCityScene.h"
#include "menus/SavedSettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/BindingRemap.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/LocalAdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "state/CarCatalogue.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/CityFixture.h"
#include "support/SharedCityNav.h"
#include "tutorial/TutorialUIManager.h"

namespace {

namespace keys = state::keys;
namespace fs = std::filesystem;

constexpr int kSecond = 60;  // frames
constexpr int kVideo = 15 * kSecond + 2;
constexpr int kCoolDown = 20 * kSecond + 2;
constexpr int kTutorialPlace = 77;

class FirstHour : public testsupport::CityTest {
 protected:
  FirstHour() : CityTest(NoTraffic(), testsupport::FreshDataFolderWithCityNav("first-hour")) {}
  ~FirstHour() override {
    std::error_code ignored;
    fs::remove_all(*engine.config().dataDir, ignored);
  }

  int Key(std::string_view key) { return prefs().GetInt(key); }
  bool Interactable(const std::string& name) { return Object(name).GetComponent<platform::ui::Button>()->interactable; }
  // Frames until the named button can be pressed (a video is ready), then a press.
  void PressWhenReady(const std::string& name) {
    ASSERT_TRUE(engine.RunUntil([&] { return Interactable(name); }, kCoolDown + kSecond)) << name << " never ready";
    Click(name);
    ASSERT_TRUE(backends.ads->showing()) << name << " started no video";
  }

  void PlayTheTutorial() {
    car = engine.FindWithTag(state::kPlayerCarTag);
    ASSERT_NE(car, nullptr);
    auto* steps = Object("TutorialUIManager").GetComponent<tutorial::TutorialUIManager>();
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->stepInt, 1);
    Click("EngineStartButton");
    Drag("GearLever", {0.5f, 0.85f}, {0.5f, 0.1f});
    Drag("GasSlider", {0.5f, 0.9f}, {0.5f, 0.6f});
    ASSERT_EQ(steps->stepInt, 4) << "the engine, the gear lever and the gas move the steps on";
    bot = &engine.activeScene().CreateObject("DrivingBot").AddComponent<testsupport::DrivingBot>();
    bot->Attach(*car);
    engine.RunFrames(1);
    bot->Follow(testsupport::IntoBay(Layout(), CarPose(), kTutorialPlace), 12.0f);
    ASSERT_TRUE(DriveUntilDone(90.0f)) << Where();
    engine.RunFrames(40);
    ASSERT_EQ(steps->stepInt, 5) << "four wheels in the bay";
    Click(std::string(state::kHandbrakeButtonName));
    engine.RunFrames(2);
    ASSERT_TRUE(Shown("TutorialCompleteUI"));
    bot = nullptr;
    car = nullptr;
  }

  // The control `name` on the settings row `row` (the rows' controls share their names).
  template <class T>
  static T& On(platform::Engine& game, const std::string& row, const std::string& name) {
    platform::SceneObject* rowObject = game.Find(row);
    platform::SceneObject* o = rowObject != nullptr ? rowObject->FindChild(name) : nullptr;
    if (o == nullptr || o->GetComponent<T>() == nullptr) throw std::runtime_error("no " + name + " on " + row);
    return *o->GetComponent<T>();
  }
  static std::string ShownChoice(platform::Engine& game, const std::string& row) {
    platform::SceneObject* rowObject = game.Find(row);
    platform::SceneObject* selector = rowObject != nullptr ? rowObject->FindChild("Selector") : nullptr;
    if (selector == nullptr) return "no selector on " + row;
    std::string shown;
    for (const auto& child : selector->transform().children())
      if (child->object().activeSelf() && child->object().GetComponent<platform::ui::Text>() != nullptr)
        shown += child->object().name();
    return shown;
  }
};

TEST_F(FirstHour, FromTheFirstStartThroughTheTutorialAVideoATestDriveAndTheSettings) {
  // First start: the question, and the first-start defaults.
  Load(state::kMainMenuScene);
  engine.RunFrames(kSecond);
  ASSERT_TRUE(Shown("TutorialPopUp"));
  EXPECT_EQ(prefs().GetString(keys::theLicensePlate), "LX2740");
  EXPECT_EQ(Key(keys::carSel), 1);

  // Yes: the tutorial, parked, pays 5,000 and 5 rubies.
  const int money0 = Key(keys::MoneyAmount), rubies0 = Key(keys::RubiesAmount);
  Click("TutorialYesButton");
  RunUntilScene(state::kTutorialScene);
  engine.RunFrames(80);
  PlayTheTutorial();
  EXPECT_EQ(Key(keys::MoneyAmount), money0 + 5000);
  EXPECT_EQ(Key(keys::RubiesAmount), rubies0 + 5);
  EXPECT_EQ(Key(keys::isTutorialPopUpShown), 1);

  // Back in the menu the question is not asked again; the free bonus is watched to the end.
  Click("TutorialMainMenuButton");
  RunUntilScene(state::kMainMenuScene);
  engine.RunFrames(kSecond);
  EXPECT_FALSE(Shown("TutorialPopUp"));
  PressWhenReady("FreeBonusButton");
  engine.RunFrames(kVideo);
  EXPECT_EQ(Key(keys::MoneyAmount), money0 + 5000 + 3500);
  ASSERT_TRUE(Shown(std::string(state::kAdBonusPanelName)));
  Click("AdBonusOkButton");
  engine.RunFrames(kSecond + 2);
  EXPECT_FALSE(Shown(std::string(state::kAdBonusPanelName)));

  // The shop: two videos for a test drive of a car the player does not own.
  const int ownCar = Key(keys::carSel);
  Click("CarShopButton");
  RunUntilScene(state::kCarShopScene);
  Click("CarRightButton");
  Click("CarRightButton");
  const int testCar = Key(keys::carSelected);
  ASSERT_NE(testCar, ownCar);
  PressWhenReady("TestDriveButton");
  engine.RunFrames(kVideo);
  EXPECT_EQ(Label("TestDriveText"), "TEST DRIVE 1/2");
  PressWhenReady("TestDriveButton");
  engine.RunFrames(kVideo);
  RunUntilScene(state::kParkingCityScene);

  // Two minutes in the city in the test car, the own car saved as the choice all along.
  engine.RunFrames(kSecond);
  platform::SceneObject* driven = engine.FindWithTag(state::kPlayerCarTag);
  ASSERT_NE(driven, nullptr);
  EXPECT_EQ(Key(keys::carSel), ownCar);
  EXPECT_EQ(Label("TestDriveClockText"), "TEST DRIVE 1:59");
  engine.RunFrames(119 * kSecond);
  RunUntilScene(state::kCarShopScene);
  EXPECT_TRUE(Shown("TestDriveUI")) << "the shop asks how the drive was";
  Click("TestDriveCloseButton");
  EXPECT_FALSE(Shown("TestDriveUI"));
  EXPECT_EQ(Key(keys::canActivateTestDriveUI), 0);

  // Back to the menu and into its settings panel: medium graphics, steering buttons, a quieter game,
  // light traffic, no parking sensors, and the gas on T.
  Click("ExitShopButton");
  RunUntilScene(state::kMainMenuScene);
  engine.RunFrames(kSecond);
  Click("SettingsButton");
  engine.RunFrames(kSecond);
  ASSERT_TRUE(Shown("SettingsControls"));
  ASSERT_EQ(ShownChoice(engine, "GraphicsRow"), "HIGH") << "as the first start sets it";
  On<platform::ui::Button>(engine, "GraphicsRow", "LeftArrow").onClick.Invoke();
  On<platform::ui::Button>(engine, "SteeringRow", "RightArrow").onClick.Invoke();
  On<platform::ui::Slider>(engine, "VolumeRow", "Slider").SetValue(-12.0f);
  On<platform::ui::Dropdown>(engine, "TrafficRow", "TrafficDropdown").SetValue(1);
  On<platform::ui::Toggle>(engine, "SensorsRow", "SensorsToggle").SetIsOn(false);
  Object("SettingsControls").FindChild("Binding0")->GetComponent<platform::ui::Button>()->onClick.Invoke();
  engine.RunFrames(1);
  backends.input->scripted().TapKey(platform::input::Key::T);
  engine.RunFrames(2);
  ASSERT_EQ(backends.input->bindings()[0].key, platform::input::Key::T);
  const int money = Key(keys::MoneyAmount), rubies = Key(keys::RubiesAmount);

  // The game started again from the same data folder, while this one still runs: it plays from what
  // was saved, and every choice is back.
  platform::Engine again(engine.config());
  again.log().SetConsoleLevel(spdlog::level::err);
  platform::Backends backendsAgain = platform::InstallBackends(again, HeadlessOptions());
  content::RegisterScenes(again.scenes(), content::SceneOptions{});
  menus::ApplySavedSettings(again);
  ASSERT_TRUE(again.scenes().LoadScene(state::kMainMenuScene));
  again.RunFrames(kSecond);
  EXPECT_EQ(again.prefs().GetInt(keys::MoneyAmount), money);
  EXPECT_EQ(again.prefs().GetInt(keys::RubiesAmount), rubies);
  EXPECT_EQ(again.prefs().GetInt(keys::carSel), ownCar);
  EXPECT_EQ(again.prefs().GetInt(keys::isTutorialPopUpShown), 1);
  platform::SceneObject* question = again.activeScene().FindIncludingInactive("TutorialPopUp");
  EXPECT_TRUE(question == nullptr || !question->activeInHierarchy()) << "answered once, never asked again";
  EXPECT_EQ(backendsAgain.input->bindings()[0].key, platform::input::Key::T);
  EXPECT_EQ(content::TrafficDensityFor(again.prefs(), std::nullopt), content::city::TrafficDensity::Low);
  ASSERT_TRUE(again.scenes().LoadScene(state::kSettingsMenuScene));
  again.RunFrames(2);
  EXPECT_EQ(ShownChoice(again, "GraphicsRow"), "MEDIUM");
  EXPECT_EQ(platform::render::RenderSystem::Of(again)->qualityLevel(), 1);
  EXPECT_EQ(ShownChoice(again, "SteeringRow"), "BUTTONS");
  EXPECT_EQ(On<platform::ui::Slider>(again, "VolumeRow", "Slider").value(), -12.0f);
  float volume = 0.0f;
  backendsAgain.audio->mixer().GetFloat(platform::audio::AudioMixer::kVolume, volume);
  EXPECT_EQ(volume, -12.0f);
  EXPECT_FALSE(On<platform::ui::Toggle>(again, "SensorsRow", "SensorsToggle").isOn());
  EXPECT_EQ(On<platform::ui::Dropdown>(again, "TrafficRow", "TrafficDropdown").value(), 1);
  EXPECT_EQ(again.prefs().notSaving(), platform::PrefStore::NotSaving::AnotherCopy)
      << "the second copy plays from the saved values and writes nothing";
}

}  // namespace
