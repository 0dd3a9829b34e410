// The settings behaviours: each selector's clamp at both ends, the choice saved and read back at
// start, the labels it shows and the effect reaching the renderer, the car controllers or the mixer;
// the settings controls; the frame-rate counter's rounding.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/FpsCount.h"
#include "menus/GraphicsChanger.h"
#include "menus/InputChanger.h"
#include "menus/SettingsButtonManager.h"
#include "menus/SliderPedalsChanger.h"
#include "menus/SoundChanger.h"
#include "platform/Backends.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/vehicle/CarController.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"
#include "support/SharedClips.h"

namespace {

namespace keys = state::keys;
using platform::SceneObject;
using platform::render::AntiAliasing;
using platform::render::RenderSystem;
using platform::vehicle::CarController;
using platform::vehicle::MobileControllerType;

// Runs single settings behaviours on an engine with its backends installed, without loading the
// settings scene. Tests write the preferences, build a behaviour wired to bare label objects, run
// one frame so that it starts, and then compare its fields, the saved keys, the labels and the
// state of the renderer, mixer or car.
class SettingsTest : public testsupport::EngineTest {
 protected:
  SettingsTest() : backends(platform::InstallBackends(engine, Options())) {}
  // Static because the constructor needs the result to initialise `backends`, before the fixture
  // is complete.
  static platform::BackendOptions Options() {
    platform::BackendOptions options;
    options.clips = testsupport::SharedClips();
    return options;
  }

  SceneObject& Label(const char* name) { return scene().CreateObject(name); }
  // Which of `labels` are shown, as their names.
  static std::string Shown(const std::vector<SceneObject*>& labels) {
    // Names come out in the order of the list passed in, joined by commas, so
    // "Buttons,Unavailable" means that exactly those two are active. With none active the result
    // is empty.
    std::string shown;
    for (const SceneObject* label : labels)
      if (label->activeSelf()) shown += (shown.empty() ? "" : ",") + label->name();
    return shown;
  }
  platform::audio::AudioMixer& mixer() { return backends.audio->mixer(); }
  float MixerVolume() {
    // An impossible level, so a failed read cannot be mistaken for a real one.
    float v = 1234.0f;
    mixer().GetFloat(platform::audio::AudioMixer::kVolume, v);
    return v;
  }
  RenderSystem& render() { return *RenderSystem::Of(engine); }

  // As a member of the derived fixture it is destroyed before the base part.
  platform::Backends backends;
};

// --- Graphics -------------------------------------------------------------------------------------

class GraphicsChangerTest : public SettingsTest {
 protected:
  // The references are set before the frame because the changer uses them when it starts. The gear
  // is hidden first, so that a later check can tell that the start switched it on.
  menus::GraphicsChanger& Make() {
    auto& changer = scene().CreateObject("Graphics").AddComponent<menus::GraphicsChanger>();
    changer.lowText = low;
    changer.mediumText = medium;
    changer.highText = high;
    changer.gear = gear;
    gear.SetActive(false);
    engine.RunFrames(1);
    return changer;
  }
  std::string Shown() { return SettingsTest::Shown({&low, &medium, &high}); }

  // The labels belong to the fixture, so all changers made in one test share them and a later one
  // must also switch off what an earlier one showed.
  SceneObject& low = Label("Low");
  SceneObject& medium = Label("Medium");
  SceneObject& high = Label("High");
  SceneObject& gear = Label("Gear");
};

TEST_F(GraphicsChangerTest, TheSavedChoiceIsClampedAppliedAndSavedAtStart) {
  struct Case {
    bool saved;
    int stored, index, level;
    const char* label;
  };
  // Choices 1, 2 and 3 set quality levels 0, 1 and 5. A stored -4 is clamped to 1 and a stored 7
  // to 3; in the first case nothing is saved, and the choice falls back to 1.
  for (const Case c : {Case{false, 0, 1, 0, "Low"}, Case{true, -4, 1, 0, "Low"}, Case{true, 2, 2, 1, "Medium"},
                       Case{true, 3, 3, 5, "High"}, Case{true, 7, 3, 5, "High"}}) {
    SCOPED_TRACE(c.stored);
    prefs().DeleteAll();
    if (c.saved) prefs().SetInt(keys::graphicsSelected, c.stored);
    // Level 3 is set by none of the three choices, so the expected level can only come from the
    // changer's start.
    render().SetQualityLevel(3);
    auto& changer = Make();
    EXPECT_EQ(changer.graphicsSelected, c.index);
    EXPECT_EQ(prefs().GetInt(keys::graphicsSelected), c.index);
    EXPECT_EQ(render().qualityLevel(), c.level);
    EXPECT_EQ(Shown(), c.label);
    EXPECT_TRUE(gear.activeSelf());
  }
}

// Starts at 1 with nothing saved: left stays at 1, two rights reach 3, and a further right keeps 3
// but must still apply its level.
TEST_F(GraphicsChangerTest, ArrowsStopAtBothEndsAndReapplyThere) {
  auto& changer = Make();
  changer.LeftPressed();
  EXPECT_EQ(changer.graphicsSelected, 1);
  changer.RightPressed();
  EXPECT_EQ(render().qualityLevel(), 1);
  EXPECT_EQ(Shown(), "Medium");
  changer.RightPressed();
  render().SetQualityLevel(2);  // changed elsewhere: pressing right on "high" applies it again
  changer.RightPressed();
  EXPECT_EQ(changer.graphicsSelected, 3);
  EXPECT_EQ(render().qualityLevel(), 5);
  EXPECT_EQ(prefs().GetInt(keys::graphicsSelected), 3);
  EXPECT_EQ(Shown(), "High");
}

TEST_F(GraphicsChangerTest, StartPutsTheCarControllersInTheMobileType) {
  // The car exists before the changer starts, because the start is what reaches the controllers in
  // the scene.
  auto& car = scene().CreateObject("Car").AddComponent<CarController>();
  Make();
  EXPECT_EQ(car.controllerType, platform::vehicle::ControllerType::Mobile);
}

// The levels reach the renderer's options: each level the selector uses differs visibly from the
// next, and the cheap path keeps the options that rebuild render targets.
TEST_F(SettingsTest, QualityLevelsSetTheRenderersOptions) {
  // Level 0 switches shadows off through a distance of zero, not through a flag of its own.
  render().SetQualityLevel(0);
  EXPECT_EQ(render().quality().shadowDistanceScale, 0.0f) << "no shadows";
  EXPECT_EQ(render().quality().antiAliasing, AntiAliasing::Off);
  // Copied out before the next call, since `quality()` will then describe the new level.
  const float lowDistance = render().quality().drawDistanceScale;

  render().SetQualityLevel(1);
  EXPECT_GT(render().quality().shadowDistanceScale, 0.0f);
  EXPECT_GT(render().quality().drawDistanceScale, lowDistance);
  const auto medium = render().quality();

  render().SetQualityLevel(5);
  EXPECT_EQ(render().quality().antiAliasing, AntiAliasing::Fxaa);
  EXPECT_GT(render().quality().shadowMapSize, medium.shadowMapSize);
  EXPECT_GT(render().quality().drawDistanceScale, medium.drawDistanceScale);
  EXPECT_GT(render().quality().shadowDistanceScale, medium.shadowDistanceScale);

  // Goes from level 5 to 0 by the cheap path, which leaves a mix: anti-aliasing and shadow map
  // size stay as at level 5, while the shadow distance drops to 0 at once. Code that reads the
  // options after such a call must not expect them to match one entry of the table.
  render().SetQualityLevel(0, /*applyExpensiveChanges=*/false);
  EXPECT_EQ(render().quality().antiAliasing, AntiAliasing::Fxaa);
  EXPECT_EQ(render().quality().shadowMapSize, platform::render::kQualityLevels[5].shadowMapSize);
  EXPECT_EQ(render().quality().shadowDistanceScale, 0.0f);

  // One step outside at each end: -1 is clamped to level 0 and the level count to level 5. The
  // full path runs here, so the whole set of options must equal the table entry, including those
  // the cheap path held back.
  for (const int outside : {-1, platform::render::kQualityLevelCount}) {
    render().SetQualityLevel(outside);
    EXPECT_EQ(render().quality(), platform::render::kQualityLevels[outside < 0 ? 0 : 5]);
  }
}

// --- Steering scheme ------------------------------------------------------------------------------

class InputChangerTest : public SettingsTest {
 protected:
  // The message label needs a Text component because the changer writes the reason into it; the
  // other three are only switched on and off.
  menus::InputChanger& Make() {
    auto& changer = scene().CreateObject("Input").AddComponent<menus::InputChanger>();
    changer.InputSelected1Img = wheel;
    changer.InputSelected2Img = buttons;
    changer.InputSelected3Img = tilt;
    changer.tiltUnavailableLabel = unavailable.AddComponent<platform::ui::Text>();
    engine.RunFrames(1);
    return changer;
  }
  std::string Shown() { return SettingsTest::Shown({&wheel, &buttons, &tilt, &unavailable}); }

  SceneObject& wheel = Label("Wheel");
  SceneObject& buttons = Label("Buttons");
  SceneObject& tilt = Label("Tilt");
  SceneObject& unavailable = Label("Unavailable");
  // Created with the fixture, so it is in the scene before any changer starts and applies its
  // scheme.
  CarController& car = scene().CreateObject("Car").AddComponent<CarController>();
};

TEST_F(InputChangerTest, TheSavedSchemeIsClampedAppliedAndSavedAtStart) {
  // Without this the two tilt cases would be refused and fall back to another scheme.
  backends.input->SetAccelerometerPresent(true);
  struct Case {
    bool saved;
    int stored, index;
    MobileControllerType scheme;
    const char* label;
  };
  for (const Case c :
       {Case{false, 0, 1, MobileControllerType::SteeringWheel, "Wheel"},
        Case{true, 2, 2, MobileControllerType::TouchScreen, "Buttons"},
        Case{true, 3, 3, MobileControllerType::Gyro, "Tilt"}, Case{true, 9, 3, MobileControllerType::Gyro, "Tilt"}}) {
    SCOPED_TRACE(c.stored);
    prefs().DeleteAll();
    if (c.saved) prefs().SetInt(keys::inputSelected, c.stored);
    // The car is first put in a scheme other than the expected one: normally TouchScreen, but Gyro
    // when TouchScreen is expected. A changer that applied nothing would therefore fail in each
    // case.
    car.SetMobileControllerType(MobileControllerType::TouchScreen);
    if (c.scheme == MobileControllerType::TouchScreen) car.SetMobileControllerType(MobileControllerType::Gyro);
    auto& changer = Make();
    EXPECT_EQ(changer.inputSelected, c.index);
    EXPECT_EQ(prefs().GetInt(keys::inputSelected), c.index);
    EXPECT_EQ(car.mobileControllerType(), c.scheme);
    EXPECT_EQ(Shown(), c.label);
  }
}

// Covers the two ways tilt can be refused. On a press the scheme before it stays; at start there
// is none to go back to, so the wheel is used.
TEST_F(InputChangerTest, TiltWithoutAnAccelerometerSaysSoAndKeepsTheSchemeBefore) {
  backends.input->SetAccelerometerPresent(false);
  prefs().SetInt(keys::inputSelected, 2);
  auto& changer = Make();
  changer.RightPressed();  // to tilt
  // The refused press must leave the choice, the car and the saved key together at 2, or the
  // screen and the next run would disagree.
  EXPECT_EQ(changer.inputSelected, 2);
  EXPECT_EQ(car.mobileControllerType(), MobileControllerType::TouchScreen);
  EXPECT_EQ(prefs().GetInt(keys::inputSelected), 2);
  EXPECT_EQ(Shown(), "Buttons,Unavailable");
  EXPECT_EQ(unavailable.GetComponent<platform::ui::Text>()->text, "not available on this device");

  changer.LeftPressed();  // a scheme that works hides the message
  EXPECT_EQ(car.mobileControllerType(), MobileControllerType::SteeringWheel);
  EXPECT_EQ(Shown(), "Wheel");

  // Tilt saved on a device that has an accelerometer, then started on one without: the wheel drives,
  // and the saved choice waits for a device that can tilt.
  prefs().SetInt(keys::inputSelected, 3);
  car.SetMobileControllerType(MobileControllerType::Gyro);
  auto& second = Make();
  EXPECT_EQ(second.inputSelected, 1);
  EXPECT_EQ(car.mobileControllerType(), MobileControllerType::SteeringWheel);
  // The choice in use is 1 but the saved one stays 3: a fallback at start is not written back,
  // unlike a choice the player makes.
  EXPECT_EQ(prefs().GetInt(keys::inputSelected), 3);
}

TEST_F(InputChangerTest, ArrowsStopAtBothEnds) {
  backends.input->SetAccelerometerPresent(true);
  auto& changer = Make();
  changer.LeftPressed();
  EXPECT_EQ(changer.inputSelected, 1);
  // From 1 the presses give 2, 3 and 3 again, so the last one tests the upper end.
  for (int i = 0; i < 3; ++i) changer.RightPressed();
  EXPECT_EQ(changer.inputSelected, 3);
  EXPECT_EQ(car.mobileControllerType(), MobileControllerType::Gyro);
  EXPECT_EQ(Shown(), "Tilt");
}

// --- Pedal style ----------------------------------------------------------------------------------

TEST_F(SettingsTest, PedalStyleIsClampedShownAndMirroredIntoTheKeyTheDrivingControlsRead) {
  SceneObject& on = Label("On");
  SceneObject& off = Label("Off");
  struct Case {
    bool saved;
    int stored, index, sliderOn;
    const char* label;
  };
  // The choice is clamped to 1 or 2 and mirrored into a second key, which is 1 for choice 1 and 0
  // for choice 2. So a stored 5 ends as choice 2 with the mirror at 0.
  for (const Case c : {Case{false, 0, 1, 1, "On"}, Case{true, -1, 1, 1, "On"}, Case{true, 2, 2, 0, "Off"},
                       Case{true, 5, 2, 0, "Off"}}) {
    SCOPED_TRACE(c.stored);
    prefs().DeleteAll();
    if (c.saved) prefs().SetInt(keys::sliderPedalsSelected, c.stored);
    // A new changer for each case, because the saved choice is read only at start.
    auto& changer = scene().CreateObject("Pedals").AddComponent<menus::SliderPedalsChanger>();
    changer.ON = on;
    changer.OFF = off;
    engine.RunFrames(1);
    EXPECT_EQ(prefs().GetInt(keys::sliderPedalsSelected), c.index);
    EXPECT_EQ(prefs().GetInt(keys::sliderPedalsON), c.sliderOn);
    EXPECT_EQ(Shown({&on, &off}), c.label);
    // One step the other way, past the end and back.
    if (c.index == 1) {
      // The first press moves to the other choice and the second meets the end, so the mirrored
      // key must follow the change and then hold.
      changer.RightPressed();
      changer.RightPressed();
      EXPECT_EQ(changer.sliderPedalsSelected, 2);
      EXPECT_EQ(prefs().GetInt(keys::sliderPedalsON), 0);
    } else {
      changer.LeftPressed();
      changer.LeftPressed();
      EXPECT_EQ(changer.sliderPedalsSelected, 1);
      EXPECT_EQ(prefs().GetInt(keys::sliderPedalsON), 1);
    }
  }
}

// --- Sound ----------------------------------------------------------------------------------------

class SoundChangerTest : public SettingsTest {
 protected:
  // Running the frame matters beyond the labels: it lets the changer read the mixer's present
  // level, which it needs to bring the sound back later.
  menus::SoundChanger& Make() {
    auto& changer = scene().CreateObject("Sound").AddComponent<menus::SoundChanger>();
    changer.ON = on;
    changer.OFF = off;
    engine.RunFrames(1);
    return changer;
  }
  SceneObject& on = Label("On");
  SceneObject& off = Label("Off");
};

TEST_F(SoundChangerTest, OffSilencesTheMixerAndOnRestoresTheLevelTruncatedToWholeDecibels) {
  // Set before the changer starts, so that -12.7 is the level it finds. The fraction shows the
  // rounding: cutting towards zero gives -12, where rounding down or to the nearest would give
  // -13.
  mixer().SetFloat(platform::audio::AudioMixer::kVolume, -12.7f);
  auto& changer = Make();
  EXPECT_EQ(Shown({&on, &off}), "On");
  EXPECT_EQ(prefs().GetInt(keys::soundSelected), 1);

  changer.RightPressed();
  EXPECT_EQ(MixerVolume(), -80.0f);
  EXPECT_EQ(changer.lastVolume, -12) << "towards zero";
  EXPECT_EQ(prefs().GetInt(keys::lastVolume), -12);
  EXPECT_EQ(prefs().GetInt(keys::soundSelected), 2);
  EXPECT_EQ(Shown({&on, &off}), "Off");
  // The mixer now stands at -80. If a second press stored that as the last level, switching the
  // sound on again would restore silence.
  changer.RightPressed();  // past the end: still off, the level kept
  EXPECT_EQ(changer.lastVolume, -12);

  changer.SwtichSoundOffOn();
  // The whole number comes back, not the original -12.7, because the level is kept as an integer.
  EXPECT_EQ(MixerVolume(), -12.0f);
  EXPECT_EQ(changer.soundSelected, 1);
  EXPECT_EQ(Shown({&on, &off}), "On");
  changer.SwtichSoundOffOn();  // already on: nothing changes
  EXPECT_EQ(MixerVolume(), -12.0f);
}

// No frame is run, so the changer never starts and its handlers are called directly. The level
// kept is then the field's initial 0 and not the mixer's -30, and 0 is what switching on restores.
TEST_F(SoundChangerTest, SwitchingOffWithoutReadingTheMixerReturnsToZeroDecibels) {
  mixer().SetFloat(platform::audio::AudioMixer::kVolume, -30.0f);
  auto& changer = scene().CreateObject("Sound").AddComponent<menus::SoundChanger>();
  changer.soundSelected = 2;
  changer.SoundSelected2();  // `volume` was never read
  changer.soundSelected = 1;
  changer.SoundSelected1();
  EXPECT_EQ(MixerVolume(), 0.0f);
}

// Starting with the sound off must silence the mixer without storing a new last level. The saved
// -6 is then still there for the left press to restore.
TEST_F(SoundChangerTest, SavedOffStaysOffAcrossRunsAndKeepsTheSavedLevel) {
  prefs().SetInt(keys::soundSelected, 2);
  prefs().SetInt(keys::lastVolume, -6);
  auto& changer = Make();
  EXPECT_EQ(MixerVolume(), -80.0f);
  EXPECT_EQ(prefs().GetInt(keys::lastVolume), -6);
  EXPECT_EQ(Shown({&on, &off}), "Off");
  changer.LeftPressed();
  EXPECT_EQ(MixerVolume(), -6.0f);
}

// --- Settings controls ----------------------------------------------------------------------------

TEST_F(SettingsTest, ControlsSaveAndApplyTheirValuesAndShowThemOnTheNextVisit) {
  // Builds a manager with its three controls on one object. The authoring guard lives until the
  // lambda returns, so the controls are added and wired while it is held, and the manager starts
  // only in the frame the caller runs next.
  auto make = [&] {
    auto& object = scene().CreateObject("Settings");
    auto authoring = scene().BeginAuthoring();
    auto& manager = object.AddComponent<menus::SettingsButtonManager>();
    manager.volumeSlider = object.AddComponent<platform::ui::Slider>();
    manager.volumeSlider->minValue = -80.0f;
    manager.volumeSlider->maxValue = 0.0f;
    manager.graphicsDropdown = object.AddComponent<platform::ui::Dropdown>();
    // Six entries, one for each quality level 0 to 5, so an option's position is the level it
    // sets.
    manager.graphicsDropdown->options = {"0", "1", "2", "3", "4", "5"};
    manager.musicToggle = object.AddComponent<platform::ui::Toggle>();
    return &manager;
  };
  auto* manager = make();
  engine.RunFrames(1);
  EXPECT_TRUE(manager->musicToggle->isOn()) << "not muted when never saved";
  EXPECT_FALSE(backends.audio->paused());

  // Setting a value raises the control's change event, and the manager applies and saves in that
  // call; the checks below need no frame in between.
  manager->volumeSlider->SetValue(-20.0f);
  manager->graphicsDropdown->SetValue(4);
  manager->musicToggle->SetIsOn(false);
  EXPECT_EQ(MixerVolume(), -20.0f);
  EXPECT_EQ(render().qualityLevel(), 4);
  EXPECT_TRUE(backends.audio->paused());
  EXPECT_EQ(prefs().GetFloat(keys::volume), -20.0f);
  EXPECT_EQ(prefs().GetInt(keys::graphicsDropdownValue), 4);
  EXPECT_EQ(prefs().GetInt(keys::Muted), 1);

  // The next visit, as a new run would find the engine.
  mixer().SetFloat(platform::audio::AudioMixer::kVolume, 0.0f);
  // The mixer, quality and pause state are moved away from the saved values, so what the second
  // manager shows and applies must come from the preferences.
  render().SetQualityLevel(3);
  backends.audio->SetPaused(false);
  auto* again = make();
  engine.RunFrames(1);
  EXPECT_EQ(again->volumeSlider->value(), -20.0f);
  EXPECT_EQ(again->graphicsDropdown->value(), 4);
  EXPECT_FALSE(again->musicToggle->isOn());
  EXPECT_TRUE(again->isMuted);
  EXPECT_EQ(MixerVolume(), -20.0f);
  EXPECT_EQ(render().qualityLevel(), 4);
  EXPECT_TRUE(backends.audio->paused());

  // The argument is the toggle's "music on" state despite the method's name: true resumes the
  // audio and saves 0 as muted.
  again->MutePressed(true);
  EXPECT_FALSE(backends.audio->paused());
  EXPECT_EQ(prefs().GetInt(keys::Muted), 0);
}

TEST_F(SettingsTest, LicencePlateMenuOpensAndClosesWithItsButton) {
  SceneObject& menu = Label("Menu");
  SceneObject& button = Label("Button");
  auto& manager = scene().CreateObject("Settings").AddComponent<menus::SettingsButtonManager>();
  manager.licensePlateUIMenu = menu;
  manager.licensePlateBUTTON = button;
  // The menu and the button that opens it swap places, so exactly one of them is active after each
  // call. Both act at once, with no frame needed.
  manager.licensePlateUIMenuSHOW();
  EXPECT_EQ(Shown({&menu, &button}), "Menu");
  manager.licensePlateUIMenuHIDE();
  EXPECT_EQ(Shown({&menu, &button}), "Button");
}

// --- Frame-rate counter ---------------------------------------------------------------------------

TEST(FpsCountRounding, NearestTenthWithTiesToTheEvenTenth) {
  struct Case {
    double value;
    const char* label;
  };
  // The ties work on tenths: 59.25 is 592.5 tenths and goes to the even 592, while 59.75 is 597.5
  // and goes to 598. Both are exact in binary, so they are true ties. 59.96 rounds to 60, and a
  // whole result is written without ".0".
  for (const Case c : {Case{60.0, "60 FPS"}, Case{59.94, "59.9 FPS"}, Case{59.96, "60 FPS"}, Case{59.25, "59.2 FPS"},
                       Case{59.75, "59.8 FPS"}, Case{0.25, "0.2 FPS"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(menus::FpsCount::Label(menus::FpsCount::RoundToTenth(c.value)), c.label);
  }
}

// Checks the timing of two refreshes in a row, so that time lost or counted twice between them
// would show, and then the toggle.
TEST_F(SettingsTest, FpsCounterRefreshesTwiceASecondCarryingTheRemainderAndToggles) {
  auto& canvas = Label("FpsCanvas");
  // The counter sits on the same object that it hides, so showing it again must work while the
  // object is inactive.
  auto& counter = canvas.AddComponent<menus::FpsCount>();
  counter.canvas = canvas;
  counter.fpsText = Label("FpsText").AddComponent<platform::ui::Text>();
  // 1/60 s frames: about the 30th passes 0.5 s and shows 60 FPS.
  engine.RunFrames(29);
  EXPECT_TRUE(counter.fpsText->text.empty());
  // 29 frames make 0.483 s, still under the period. Two more are allowed because adding 1/60 in
  // floating point may leave the 30th frame a hair short of 0.5.
  ASSERT_TRUE(engine.RunUntil([&] { return !counter.fpsText->text.empty(); }, 2));
  EXPECT_EQ(counter.fpsText->text, "60 FPS");
  EXPECT_EQ(counter.framecount, 0);
  EXPECT_GE(counter.Deltatime, 0.0f);
  EXPECT_LT(counter.Deltatime, 1.0f / 60.0f) << "the time past the period carries over";
  // With the remainder kept, the next refresh comes 30 frames later.
  counter.fpsText->text.clear();
  engine.RunFrames(29);
  EXPECT_TRUE(counter.fpsText->text.empty());
  ASSERT_TRUE(engine.RunUntil([&] { return !counter.fpsText->text.empty(); }, 2));
  EXPECT_EQ(counter.fpsText->text, "60 FPS");

  // The counter begins active, so the first call hides it; the flag and the canvas must change
  // together, or the next call would go the wrong way.
  counter.activateFPS();
  EXPECT_FALSE(canvas.activeSelf());
  EXPECT_FALSE(counter.isActive);
  counter.activateFPS();
  EXPECT_TRUE(canvas.activeSelf());
  EXPECT_TRUE(counter.isActive);
}

}  // namespace
