// The settings screen as a player uses it: every control changes and saves its choice, a fresh
// screen shows what was saved, the keys are remapped through "press a key...", refused when taken
// and put back by RESET KEYS; the saved settings come back when the game starts.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/scenes/ParkingCityScene.h"
#include "driving/ParkingSensors.h"
#include "menus/KeyRemapper.h"
#include "menus/SavedSettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/BindingRemap.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/CityFixture.h"
#include "support/GameFixture.h"
#include "support/PictureFixture.h"

namespace {

namespace keys = state::keys;
using platform::SceneObject;
using platform::audio::AudioMixer;
using platform::input::Action;
using platform::input::Key;

// Loads the real settings scene before each test and works its rows by object name. Controls are
// driven through their own events, and results are read from the labels, the saved keys and the
// live backends, so a choice that is shown but not saved or applied fails.
class SettingsScreenTest : public testsupport::GameTest {
 protected:
  void SetUp() override { Open(); }
  // The frame after the load lets the screen's behaviours start and read the saved keys. Loading
  // again drops the old screen but keeps the preferences, which is what lets Reopen check
  // persistence.
  void Open() {
    Load(state::kSettingsMenuScene);
    engine.RunFrames(1);
  }
  // A fresh screen, as the player comes back to it.
  void Reopen() { Open(); }
  // Throws with both names when the child is missing, so a renamed object ends the test with a
  // clear message instead of a null dereference in one of the helpers built on this.
  SceneObject& In(const std::string& row, const std::string& name) {
    SceneObject* o = Object(row).FindChild(name);
    if (o == nullptr) throw std::runtime_error("no " + name + " in " + row);
    return *o;
  }
  // The named object must carry a T, as the result is dereferenced directly.
  template <class T>
  T& Control(const std::string& row, const std::string& name) {
    return *In(row, name).GetComponent<T>();
  }
  // Invokes the click event itself, so the row need not be scrolled into view.
  void Press(const std::string& row, const std::string& name) {
    Control<platform::ui::Button>(row, name).onClick.Invoke();
  }
  // The choice a selector row shows.
  std::string Shown(const std::string& row) {
    // Names of all active text children are joined, so a selector that left two labels on would
    // give "LOWMEDIUM" and match no expected choice.
    std::string shown;
    for (const auto& child : In(row, "Selector").transform().children()) {
      const SceneObject& o = child->object();
      if (o.activeSelf() && o.GetComponent<platform::ui::Text>() != nullptr) shown += o.name();
    }
    return shown;
  }
  float MixerDecibels(std::string_view parameter) {
    // A value no mixer level here can have, so a parameter that could not be read does not pass
    // for a real level.
    float dB = 1234.0f;
    backends.audio->mixer().GetFloat(parameter, dB);
    return dB;
  }
  platform::input::InputSystem& input() { return *backends.input; }
  menus::KeyRemapper& Remapper() { return *Object("SettingsControls").GetComponent<menus::KeyRemapper>(); }
  // Row numbers follow the order of the binding table, so the same index serves here and in
  // `input().bindings()`.
  std::string BindingLabel(std::size_t index) {
    return In("SettingsControls", "Binding" + std::to_string(index))
        .FindChild("BindingLabel")
        ->GetComponent<platform::ui::Text>()
        ->text;
  }
  std::string Message() { return Label("SettingsMessage"); }
};

// Walks each selector from its first choice to its second, then checks together the effects the
// rows left behind, and finally reloads the screen to see the second choices again.
TEST_F(SettingsScreenTest, EachSelectorSavesItsChoiceAndAFreshScreenShowsIt) {
  struct Case {
    const char* row;
    std::string_view key;
    const char* first;  // shown and saved as 1 on the first run
    const char* second;
  };
  // The names are those of the label objects, as Shown returns them, not the text drawn on them.
  const Case cases[] = {
      {"GraphicsRow", keys::graphicsSelected, "LOW", "MEDIUM"},
      {"SteeringRow", keys::inputSelected, "WHEEL", "BUTTONS"},
      {"PedalsRow", keys::sliderPedalsSelected, "SLIDERS", "BUTTONS"},
      {"SoundRow", keys::soundSelected, "ON", "OFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(Shown(c.row), c.first);
    EXPECT_EQ(prefs().GetInt(c.key), 1);
    // The left press at choice 1 must neither wrap round nor go to 0; the right press then gives
    // 2, which shows that the extra press was not stored up.
    Press(c.row, "LeftArrow");
    EXPECT_EQ(Shown(c.row), c.first) << "clamped at the first choice";
    Press(c.row, "RightArrow");
    EXPECT_EQ(Shown(c.row), c.second);
    EXPECT_EQ(prefs().GetInt(c.key), 2);
  }
  // Pedals keep two keys: the choice (1 or 2) and this flag, which is 1 for sliders and 0 for
  // buttons.
  EXPECT_EQ(prefs().GetInt(keys::sliderPedalsON), 0) << "push-button pedals for the next drive";
  EXPECT_EQ(MixerDecibels(AudioMixer::kVolume), -80.0f) << "sound off";
  EXPECT_EQ(platform::render::RenderSystem::Of(engine)->qualityLevel(), 1) << "medium";
  auto& levels = Control<platform::ui::Dropdown>("QualityRow", "QualityDropdown");
  EXPECT_EQ(levels.value(), 1) << "the quality drop-down shows the level the selector set";

  Reopen();
  for (const Case& c : cases) EXPECT_EQ(Shown(c.row), c.second) << c.row;
  EXPECT_EQ(Control<platform::ui::Dropdown>("QualityRow", "QualityDropdown").value(), 1);
}

// The first press goes from WHEEL to BUTTONS; the second asks for tilt, is refused and leaves both
// the shown and the saved choice at 2.
TEST_F(SettingsScreenTest, TiltIsOfferedOnlyWithAnAccelerometer) {
  Press("SteeringRow", "RightArrow");
  Press("SteeringRow", "RightArrow");
  EXPECT_EQ(Shown("SteeringRow"), "BUTTONS") << "no accelerometer here";
  EXPECT_TRUE(In("SteeringRow", "TiltUnavailable").activeSelf());
  EXPECT_EQ(Control<platform::ui::Text>("SteeringRow", "TiltUnavailable").text, "not available on this device");
  EXPECT_EQ(prefs().GetInt(keys::inputSelected), 2);

  // The accelerometer is looked up at the press, not once at start, so the same open screen
  // accepts tilt as soon as one is present.
  input().SetAccelerometerPresent(true);
  Press("SteeringRow", "RightArrow");
  EXPECT_EQ(Shown("SteeringRow"), "TILT");
  EXPECT_FALSE(In("SteeringRow", "TiltUnavailable").activeSelf());
  EXPECT_EQ(prefs().GetInt(keys::inputSelected), 3);
}

TEST_F(SettingsScreenTest, EachControlSavesAtOnceAndAFreshScreenShowsIt) {
  // The return type is written out because a lambda would otherwise return a copy of the slider
  // instead of a reference to the one on screen.
  auto slider = [this](const char* row) -> platform::ui::Slider& {
    return Control<platform::ui::Slider>(row, "Slider");
  };
  slider("VolumeRow").SetValue(-12.0f);
  slider("MusicVolumeRow").SetValue(-20.0f);
  // The effects slider ends at -40, but that end stands for silence and is saved as -80. Other
  // positions, such as -12 and -20 above, are saved as they are.
  slider("EffectsVolumeRow").SetValue(-40.0f);  // the far left: silence
  Control<platform::ui::Dropdown>("QualityRow", "QualityDropdown").SetValue(4);
  Control<platform::ui::Toggle>("MusicRow", "MusicToggle").SetIsOn(false);
  Control<platform::ui::Toggle>("SensorsRow", "SensorsToggle").SetIsOn(false);
  Control<platform::ui::Dropdown>("TrafficRow", "TrafficDropdown").SetValue(1);

  struct Saved {
    std::string_view key;
    float value;
  };
  for (const Saved& s :
       {Saved{keys::volume, -12.0f}, Saved{keys::musicVolume, -20.0f}, Saved{keys::effectsVolume, -80.0f}}) {
    EXPECT_EQ(prefs().GetFloat(s.key), s.value) << s.key;
  }
  EXPECT_EQ(MixerDecibels(AudioMixer::kVolume), -12.0f);
  EXPECT_EQ(MixerDecibels(AudioMixer::kMusicVolume), -20.0f);
  EXPECT_EQ(MixerDecibels(AudioMixer::kEffectsVolume), -80.0f);
  EXPECT_EQ(prefs().GetInt(keys::graphicsDropdownValue), 4);
  EXPECT_EQ(platform::render::RenderSystem::Of(engine)->qualityLevel(), 4);
  // The toggle says whether music is on, while the key says whether it is muted, so switching it
  // off saves 1.
  EXPECT_EQ(prefs().GetInt(keys::Muted), 1);
  EXPECT_TRUE(backends.audio->paused());
  EXPECT_EQ(prefs().GetInt(keys::parkingSensorsOn), 0);
  EXPECT_EQ(prefs().GetInt(keys::trafficDensity), 1);

  Reopen();
  EXPECT_EQ(slider("VolumeRow").value(), -12.0f);
  EXPECT_EQ(slider("MusicVolumeRow").value(), -20.0f);
  // The mapping is undone on the way back: the saved -80 puts the slider at -40.
  EXPECT_EQ(slider("EffectsVolumeRow").value(), -40.0f) << "silence shows at the far left";
  // The graphics selector re-applies its own choice when the screen starts; the drop-down shows the
  // level in force rather than one that no longer holds.
  EXPECT_EQ(Control<platform::ui::Dropdown>("QualityRow", "QualityDropdown").value(),
            platform::render::RenderSystem::Of(engine)->qualityLevel());
  // Showing the level in force must not write it back, or the player's earlier pick of 4 would be
  // lost just by opening the screen.
  EXPECT_EQ(prefs().GetInt(keys::graphicsDropdownValue), 4) << "kept";
  EXPECT_FALSE(Control<platform::ui::Toggle>("MusicRow", "MusicToggle").isOn());
  EXPECT_FALSE(Control<platform::ui::Toggle>("SensorsRow", "SensorsToggle").isOn());
  EXPECT_EQ(Control<platform::ui::Dropdown>("TrafficRow", "TrafficDropdown").value(), 1);
}

TEST_F(SettingsScreenTest, TheFrameCounterButtonShowsAndHidesIt) {
  // The counter starts inactive, so it has to be looked up with a search that includes inactive
  // objects.
  SceneObject* counter = engine.activeScene().FindIncludingInactive("FpsCanvas");
  ASSERT_NE(counter, nullptr);
  EXPECT_FALSE(counter->activeSelf());
  Press("FpsRow", "FpsButton");
  EXPECT_TRUE(counter->activeSelf());
  Press("FpsRow", "FpsButton");
  EXPECT_FALSE(counter->activeSelf());
}

TEST_F(SettingsScreenTest, BackReturnsToTheMainMenu) {
  // The click only asks for the scene; the change has taken place once the next frame has run.
  Click("BackButton");
  engine.RunFrames(1);
  EXPECT_EQ(engine.activeScene().name(), state::kMainMenuScene);
}

// Follows one key binding through a refused key, an accepted key and a cancelled capture, then a
// controller binding, and ends with the reset that must undo both changes. The steps build on each
// other, so their order matters.
TEST_F(SettingsScreenTest, ARemapWaitsForAFreeKeyThenDrivesTheActionAndIsSaved) {
  const std::size_t gasW = 0;
  // Pins row 0 to Gas on W, so a reordered default table stops the test here and not in a
  // confusing label check later.
  ASSERT_EQ(platform::input::DefaultBindings()[gasW].key, Key::W);
  EXPECT_EQ(BindingLabel(gasW), "Key W");
  Press("SettingsControls", "Binding" + std::to_string(gasW));
  engine.RunFrames(1);
  EXPECT_EQ(BindingLabel(gasW), "press a key...");

  // S already belongs to Brake. The refusal must leave the live table alone and keep the capture
  // open, so the next key is still taken for this row.
  input().scripted().TapKey(Key::S);
  engine.RunFrames(1);
  EXPECT_EQ(Message(), "Key S is already used by Brake");
  EXPECT_EQ(BindingLabel(gasW), "press a key...") << "still waiting for a free key";
  EXPECT_EQ(input().bindings()[gasW].key, Key::W);

  input().scripted().TapKey(Key::T);
  engine.RunFrames(1);
  EXPECT_EQ(BindingLabel(gasW), "Key T");
  EXPECT_FALSE(Remapper().capturing());
  // The key is held, not tapped, because the action's value is read after the frame. T is released
  // before W goes down, so the zero that follows speaks for W alone.
  input().scripted().KeyDown(Key::T);
  engine.RunFrames(1);
  EXPECT_EQ(input().ActionValue(Action::Gas), 1.0f) << "T drives the car now";
  input().scripted().KeyUp(Key::T);
  input().scripted().KeyDown(Key::W);
  engine.RunFrames(1);
  EXPECT_EQ(input().ActionValue(Action::Gas), 0.0f) << "W no longer does";
  input().scripted().KeyUp(Key::W);
  // Decoding can fail, so the result is tested before it is dereferenced. Reading the saved text
  // back shows that the remap reached the preferences as well as the live table.
  const auto saved = platform::input::DecodeBindings(prefs().GetString(keys::inputBindings));
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)[gasW].key, Key::T);

  // Escape ends a capture with nothing changed.
  Press("SettingsControls", "Binding" + std::to_string(gasW));
  engine.RunFrames(1);
  // Escape is the cancel key during a capture, so it is not bound to Gas; the label returns to T,
  // the last accepted key, not to the default W.
  input().scripted().TapKey(Key::Escape);
  engine.RunFrames(1);
  EXPECT_EQ(BindingLabel(gasW), "Key T");

  // A controller binding waits for a button.
  std::size_t handbrakeButton = 0;
  for (std::size_t i = 0; i < input().bindings().size(); ++i)
    if (input().bindings()[i].action == Action::Handbrake &&
        input().bindings()[i].source == platform::input::ActionBinding::Source::ControllerButton) {
      // If no such binding existed the index would stay 0, and the "press a button..." check would
      // fail because row 0 asks for a key.
      handbrakeButton = i;
      break;
    }
  Press("SettingsControls", "Binding" + std::to_string(handbrakeButton));
  engine.RunFrames(1);
  EXPECT_EQ(BindingLabel(handbrakeButton), "press a button...");
  // The controller must be connected before one of its buttons can be pressed.
  input().scripted().ConnectController(1);
  input().scripted().ControllerButtonDown(1, platform::input::ControllerButton::Guide);
  engine.RunFrames(1);
  EXPECT_EQ(BindingLabel(handbrakeButton), "Controller Guide");

  Press("ResetKeysRow", "ResetKeysButton");
  EXPECT_EQ(BindingLabel(gasW), "Key W");
  // Comparing the encoded tables checks all the rows at once, so the handbrake button must be back
  // as well as the Gas key. The same text must also be saved, or the old remap would return at the
  // next start.
  EXPECT_EQ(platform::input::EncodeBindings(input().bindings()),
            platform::input::EncodeBindings(platform::input::DefaultBindings()));
  EXPECT_EQ(prefs().GetString(keys::inputBindings),
            platform::input::EncodeBindings(platform::input::DefaultBindings()));
}

TEST_F(SettingsScreenTest, SavedSettingsComeBackWhenTheGameStarts) {
  // Builds the saved state without the screen: the default table with Gas moved from W to G, saved
  // in its encoded form.
  std::vector<platform::input::ActionBinding> table = platform::input::DefaultBindings();
  ASSERT_TRUE(platform::input::Rebind(table, 0, platform::input::ActionBinding::OfKey(Action::Gas, Key::G)).accepted);
  prefs().SetString(keys::inputBindings, platform::input::EncodeBindings(table));
  prefs().SetFloat(keys::musicVolume, -30.0f);
  prefs().SetFloat(keys::effectsVolume, -6.0f);
  // The live table is put back to the defaults first, so G in row 0 can only have come from the
  // saved text.
  input().SetBindings(platform::input::DefaultBindings());
  menus::ApplySavedSettings(engine);
  EXPECT_EQ(input().bindings()[0].key, Key::G);
  EXPECT_EQ(MixerDecibels(AudioMixer::kMusicVolume), -30.0f);
  EXPECT_EQ(MixerDecibels(AudioMixer::kEffectsVolume), -6.0f);

  // A saved table that is not one: said in the log, the default keys played, the saved text kept.
  platform::LogCapture capture(engine.log());
  // The entries look like bindings, but Q is given to both Gas and Brake.
  prefs().SetString(keys::inputBindings, "Gas Key W|Gas Key Q|Brake Key Q");
  input().SetBindings(platform::input::DefaultBindings());
  menus::ApplySavedSettings(engine);
  EXPECT_TRUE(capture.Contains("the saved key bindings cannot be read")) << "logged";
  EXPECT_EQ(input().bindings()[0].key, Key::W);
  // The unreadable text is left in place: falling back to the defaults must not overwrite what was
  // saved.
  EXPECT_EQ(prefs().GetString(keys::inputBindings), "Gas Key W|Gas Key Q|Brake Key Q");
}

TEST(SavedDrivingSettings, TrafficDensityComesFromTheCommandLineElseTheSettings) {
  using content::city::TrafficDensity;
  struct Case {
    // Empty means the key was never written, which differs from a saved 0: the first gives Normal,
    // the second Off.
    std::optional<int> saved;
    std::optional<TrafficDensity> chosen;
    TrafficDensity expected;
  };
  // Saved values outside 0 to 2 are clamped: 9 becomes 2 (Normal) and -4 becomes 0 (Off). A
  // command-line choice wins whether or not something is saved, as in the last two rows.
  const Case cases[] = {
      {std::nullopt, std::nullopt, TrafficDensity::Normal},
      {0, std::nullopt, TrafficDensity::Off},
      {1, std::nullopt, TrafficDensity::Low},
      {2, std::nullopt, TrafficDensity::Normal},
      {9, std::nullopt, TrafficDensity::Normal},
      {-4, std::nullopt, TrafficDensity::Off},
      {0, TrafficDensity::Normal, TrafficDensity::Normal},
      {std::nullopt, TrafficDensity::Low, TrafficDensity::Low},
  };
  for (const Case& c : cases) {
    // -99 only marks the unsaved cases in a failure message; it is never stored.
    SCOPED_TRACE(c.saved.value_or(-99));
    auto store = platform::PrefStore::InMemory();
    if (c.saved) store->SetInt(keys::trafficDensity, *c.saved);
    EXPECT_EQ(content::TrafficDensityFor(*store, c.chosen), c.expected);
  }
}

// The city built by the scene table reads the saved density unless the command line chose one.
template <bool kCommandLineNormal>
class CityTrafficTest : public testsupport::CityTest {
 protected:
  CityTrafficTest() : CityTest(Options()) {}
  // Static because it runs while the base class is still to be constructed. Leaving `traffic`
  // unset is what makes the city turn to the saved density.
  static content::SceneOptions Options() {
    content::SceneOptions options;
    if (kCommandLineNormal) options.traffic = content::city::TrafficDensity::Normal;
    return options;
  }
  // A city without a traffic object and one with an empty system both count as 0, so the Off case
  // does not depend on which of them the scene builds.
  std::size_t TrafficCars() {
    platform::SceneObject* traffic = engine.activeScene().FindIncludingInactive("Traffic");
    const auto* system = traffic != nullptr ? traffic->GetComponent<platform::traffic::TrafficSystem>() : nullptr;
    return system != nullptr ? system->cars().size() : 0;
  }
};
using SavedTrafficTest = CityTrafficTest<false>;
using CommandLineTrafficTest = CityTrafficTest<true>;

TEST_F(SavedTrafficTest, TheCityIsBuiltWithTheSavedDensity) {
  for (const auto& [saved, cars] : {std::pair{0, std::size_t{0}}, std::pair{1, std::size_t{16}}}) {
    SCOPED_TRACE(saved);
    // The density is read while the city is being built, so it has to be saved before the load;
    // each pass loads the city anew.
    prefs().SetInt(keys::trafficDensity, saved);
    Load(state::kParkingCityScene);
    EXPECT_EQ(TrafficCars(), cars);
  }
}

TEST_F(CommandLineTrafficTest, TheCommandLineDensityWinsOverTheSavedOne) {
  // The saved 0 alone would give an empty road, so the 40 cars can only come from the Normal
  // chosen in the options.
  prefs().SetInt(keys::trafficDensity, 0);
  Load(state::kParkingCityScene);
  EXPECT_EQ(TrafficCars(), 40u);
}

class ParkingSensorSwitchTest : public testsupport::EngineTest {};

TEST_F(ParkingSensorSwitchTest, TheSavedSwitchReachesTheCarsSensorsWhenTheyStart) {
  // The unsaved case must behave as on, hence `value_or(1)` in the check. Clearing the preferences
  // keeps one case's value from reaching the next, and each pass makes a new car because the
  // switch is read when the sensors start.
  for (const std::optional<int> saved : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{1}}) {
    prefs().DeleteAll();
    if (saved) prefs().SetInt(keys::parkingSensorsOn, *saved);
    auto& sensors = scene().CreateObject("Car").AddComponent<driving::ParkingSensors>();
    engine.RunFrames(1);
    EXPECT_EQ(sensors.sensorsOn, saved.value_or(1) != 0) << saved.value_or(-1);
  }
}

// --- Pictures ------------------------------------------------------------------------------------

class SettingsScreenPictures : public testsupport::PictureTest {
 protected:
  // Share of the named object's rect in near-white (labels) pixels.
  float WhiteShare(const platform::render::Image& image, const char* name) {
    // All three channels must be above 0.85, so bright but tinted pixels are not counted.
    return testsupport::Share(image, RectOf(name),
                              [](glm::vec3 c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; });
  }
};

TEST_F(SettingsScreenPictures, TheScreenTopScrolledAndRemapping) {
  engine->scenes().LoadScene(state::kSettingsMenuScene);
  // Carries out the requested load now, so the screen is in place before the first picture is
  // taken.
  engine->scenes().ProcessLoads();
  const platform::render::Image top = Shoot("settings_top", 10);
  EXPECT_GT(WhiteShare(top, "Title"), 0.05f);
  EXPECT_GT(WhiteShare(top, "GraphicsRow"), 0.01f) << "the row's title and choice";

  auto& view = *Named("SettingsScroll").GetComponent<platform::ui::ScrollView>();
  // Normalised scroll positions move nothing unless the content is taller than the view.
  ASSERT_GT(view.maxScroll().y, 0.0f) << "more than one screen of settings";
  view.SetNormalizedPosition({0.0f, 0.40f});
  Shoot("settings_scrolled", 5);

  // Gas's first key waits for a new one.
  view.SetNormalizedPosition({0.0f, 0.64f});
  Named("Binding0").GetComponent<platform::ui::Button>()->onClick.Invoke();
  const platform::render::Image capture = Shoot("settings_remap_capture", 5);
  EXPECT_EQ(Named("Binding0").FindChild("BindingLabel")->GetComponent<platform::ui::Text>()->text, "press a key...");
  // Only red and blue are tested here, so a tinted prompt counts as well, which WhiteShare would
  // miss.
  EXPECT_GT(testsupport::Share(capture, RectOf("Binding0"), [](glm::vec3 c) { return c.r > 0.6f && c.b > 0.7f; }),
            0.02f)
      << "its label is drawn";

  // No frame is run by hand: the tap is handled while the next picture is taken, so the message
  // can be checked as soon as Shoot returns.
  backends.input->scripted().TapKey(Key::S);
  const platform::render::Image conflict = Shoot("settings_remap_conflict", 5);
  EXPECT_EQ(Named("SettingsMessage").GetComponent<platform::ui::Text>()->text, "Key S is already used by Brake");
  // High red and green with low blue picks out yellow, the colour of the warning.
  EXPECT_GT(testsupport::Share(conflict, RectOf("SettingsMessage"),
                               [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.5f; }),
            0.01f)
      << "the message is drawn";
}

TEST_F(SettingsScreenPictures, TheCityAtTheThreeGraphicsSettings) {
  StartCity(10);
  engine->RunFrames(30);
  // The minimap's streets at each level: a shorter draw distance must not cut the map seen from above.
  std::vector<float> streets;
  // These are the levels that the LOW, MEDIUM and HIGH choices set. The shares are stored in this
  // order, so `streets[2]` belongs to level 5.
  for (const int level : {0, 1, 5}) {
    SCOPED_TRACE(level);
    platform::render::RenderSystem::Of(*engine)->SetQualityLevel(level, true);
    const std::string name = "quality_" + std::to_string(level);
    const platform::render::Image frame = Shoot(name.c_str(), 5);
    streets.push_back(testsupport::Share(frame, RectOf("MinimapImage"), testsupport::Asphalt));
  }
  // The highest level is held to a fixed share first, because the other two are measured against
  // it: if it shows 0.10, they must each exceed 0.07.
  EXPECT_GT(streets[2], 0.05f) << "the streets show on the map at the highest level";
  EXPECT_GT(streets[0], 0.7f * streets[2]) << "and at the lowest";
  EXPECT_GT(streets[1], 0.7f * streets[2]);
}

}  // namespace
