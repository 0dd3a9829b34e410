// The car's lights and blinkers worked from the parking city's HUD, as a player would: a real car
// model with its lamps and blinker objects, the city's UI around it, buttons clicked and keys tapped.
// The headlight cycle and its fourth press, car 14's headlamp strips, the brake lights of a car whose
// lens hides and of one whose lens stays, the blinkers' on/off and cancelling with the ticking, and
// the per-car clip table against every model.

#include <gtest/gtest.h>

#include <string>

#include "content/cars/CarMaterials.h"
#include "content/cars/CarModels.h"
#include "content/cars/CarSpecs.h"
#include "content/scenes/ParkingCityScene.h"
#include "content/scenes/ParkingCityUi.h"
#include "driving/BlinkerPlay.h"
#include "driving/CarLights.h"
#include "driving/RearRightBlinkerAnim.h"
#include "driving/SoundEffectsManager.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/ContentNames.h"
#include "support/GameFixture.h"

namespace {

using platform::Scene;
using platform::SceneObject;
using platform::anim::Animation;
using platform::input::Key;
using platform::render::MeshRenderer;
using platform::vehicle::CarController;

constexpr const char* kSceneName = "LightsStandIn";

class CarLightsTest : public testsupport::GameTest {
 protected:
  // The city's UI with car `car` standing in front of it, past every finding wait.
  void Drive(int car) {
    engine.log().SetConsoleLevel(spdlog::level::err);  // the stand-in has no managers, and says so
    prefs().SetInt("carSel", car);
    engine.scenes().Register({kSceneName, 61, [car](platform::SceneStages& stages) {
                                stages.Add([car](Scene& scene) {
                                  const content::ParkingCityUi ui = content::BuildParkingCityUi(scene, {});
                                  content::parkingcity::Wire(scene, {}, ui);
                                  SceneObject& model = scene.Instantiate(*content::cars::CarModel(car));
                                  model.SetTag(std::string(state::kPlayerCarTag));
                                  model.AddComponent<platform::vehicle::VehicleBody>();
                                  // The beams' light object, which the controller shows while the low-beam flag is on.
                                  SceneObject& beams = scene.CreateObject("HeadlightBeams", &model);
                                  model.AddComponent<CarController>().lowBeamLights = beams;
                                  scene.Find("HudCanvas")->GetComponent<driving::CarLights>()->headlightsLights = beams;
                                });
                              }});
    Load(kSceneName);
    engine.RunFrames(70);  // past the 0.2 s finding and the 1 s brake-lights-off
  }

  SceneObject& Car() { return *engine.FindWithTag(state::kPlayerCarTag); }
  MeshRenderer& Lamp(const char* name) { return *Car().FindChild(name)->GetComponent<MeshRenderer>(); }
  bool Lit(const char* name) { return Lamp(name).MaterialFor(0)->emissiveOn; }
  driving::CarLights& Lights() { return *Object("HudCanvas").GetComponent<driving::CarLights>(); }
  driving::BlinkerPlay& Blinkers() { return *Object("HudCanvas").GetComponent<driving::BlinkerPlay>(); }
  platform::audio::AudioSource& Tick() { return *Blinkers().blinkersAudioSource; }
  glm::vec4 IconColor(const char* button) {
    return Object(button).FindChild(state::kButtonIconName)->GetComponent<platform::ui::Image>()->color;
  }
  Animation& Blinker(const char* name) { return *Car().FindChild(name)->GetComponent<Animation>(); }
  float Glow(const char* blinker) { return Car().FindChild(blinker)->FindChild("Glow")->transform().localScale().x; }
  void Tap(Key key) {
    backends.input->scripted().TapKey(key);
    engine.RunFrames(1);
  }
};

TEST_F(CarLightsTest, HeadlightsStepLowHighOffAndTheFourthPressIsLowBeamAgain) {
  Drive(2);
  CarController& controller = *Car().GetComponent<CarController>();
  SceneObject& beams = *Car().FindChild("HeadlightBeams");
  EXPECT_FALSE(beams.activeSelf()) << "hidden from the start";
  struct Step {
    bool lowBeamFlag, low, high, dayLights, rearLeds, green;
  };
  const Step steps[] = {
      {true, true, false, true, true, true},       // low beam
      {true, true, true, true, true, true},        // high beam
      {false, false, false, false, false, false},  // off
      {true, true, false, true, true, true},       // low beam again
  };
  for (int press = 0; press < 4; ++press) {
    SCOPED_TRACE(press + 1);
    if (press % 2 == 0)
      Click("HeadlightsButton");
    else
      Tap(Key::H);  // the key presses the same button
    const Step& s = steps[press];
    EXPECT_EQ(controller.lowBeamHeadlightsOn, s.lowBeamFlag);
    engine.RunFrames(1);
    EXPECT_EQ(beams.activeSelf(), s.lowBeamFlag) << "the beams light the road while the flag is on";
    EXPECT_EQ(Lit("LowBeam"), s.low);
    EXPECT_EQ(Lit("HighBeam"), s.high);
    EXPECT_EQ(Lit("DayLightRunningLights"), s.dayLights);
    EXPECT_EQ(Lit("RearLedLights"), s.rearLeds);
    EXPECT_EQ(IconColor("HeadlightsButton"), s.green ? glm::vec4(0, 1, 0, 1) : glm::vec4(1.0f));
    EXPECT_FALSE(Lit("BrakeLights")) << "the headlights leave the brake lights alone";
  }
  EXPECT_EQ(Lights().HeadLightPressed, 1);

  // Each lamp lit its own copy: the library's lenses are as they were.
  EXPECT_NE(Lamp("LowBeam").MaterialFor(0), content::cars::LampMaterial(content::cars::LampColor::Head, true).get());
  EXPECT_TRUE(content::cars::LampMaterial(content::cars::LampColor::Head, true)->emissiveOn);
  EXPECT_FALSE(content::cars::LampMaterial(content::cars::LampColor::Head, false)->emissiveOn);

  // Two presses in one frame (the key and a finger): off, then low beam, never stuck.
  Lights().Headlights();
  Lights().Headlights();
  Lights().Headlights();
  EXPECT_EQ(Lights().HeadLightPressed, 1);
  EXPECT_TRUE(Lit("LowBeam"));
}

TEST_F(CarLightsTest, OnlyCarFourteensHeadlampStripsLightWithTheHeadlights) {
  Drive(14);
  EXPECT_TRUE(Lights().leftBlinker && Lights().rightBlinker);
  Click("HeadlightsButton");
  EXPECT_TRUE(Lit("LeftBlinkerFRONT"));
  EXPECT_TRUE(Lit("RightBlinkerFRONT"));
  Click("HeadlightsButton");
  Click("HeadlightsButton");
  EXPECT_FALSE(Lit("LeftBlinkerFRONT"));
  EXPECT_FALSE(Lit("RightBlinkerFRONT"));
}

TEST_F(CarLightsTest, OtherCarsLookNoHeadlampStripsUp) {
  Drive(2);
  EXPECT_FALSE(Lights().leftBlinker || Lights().rightBlinker);
}

struct BrakeCase {
  int car;
  bool lensHides;
};

class CarBrakeLightsTest : public CarLightsTest, public testing::WithParamInterface<BrakeCase> {};

TEST_P(CarBrakeLightsTest, TheBrakePedalAndTheBrakeKeyLightTheBrakeLights) {
  const BrakeCase c = GetParam();
  Drive(c.car);
  MeshRenderer& brake = Lamp("BrakeLights");
  EXPECT_FALSE(Lit("BrakeLights"));
  EXPECT_EQ(brake.enabled(), !c.lensHides) << "off a second after the start";

  // The on-screen pedal, held and let go.
  auto& mouse = backends.input->scripted();
  mouse.MoveMouse(platform::ui::RectTransform::ScreenRectOf(Object("BrakePedal")).center());
  mouse.MouseDown();
  engine.RunFrames(2);
  EXPECT_TRUE(Lit("BrakeLights"));
  EXPECT_TRUE(brake.enabled());
  mouse.MouseUp();
  engine.RunFrames(2);
  EXPECT_FALSE(Lit("BrakeLights"));
  EXPECT_EQ(brake.enabled(), !c.lensHides);

  // The brake key; the lights stay on while the pedal is still held after the key is let go.
  auto& keys = backends.input->scripted();
  keys.KeyDown(Key::S);
  engine.RunFrames(2);
  EXPECT_TRUE(Lit("BrakeLights"));
  mouse.MouseDown();
  engine.RunFrames(1);
  keys.KeyUp(Key::S);
  engine.RunFrames(2);
  EXPECT_TRUE(Lit("BrakeLights"));
  mouse.MouseUp();
  engine.RunFrames(2);
  EXPECT_FALSE(Lit("BrakeLights"));
  EXPECT_EQ(brake.enabled(), !c.lensHides);
}

INSTANTIATE_TEST_SUITE_P(HidingAndStayingLens, CarBrakeLightsTest,
                         testing::Values(BrakeCase{6, true}, BrakeCase{2, false}),
                         [](const testing::TestParamInfo<BrakeCase>& param) {
                           return "Car" + std::to_string(param.param.car);
                         });

TEST_F(CarLightsTest, LeftThenRightStopsTheLeftAndTheTickingGoesOn) {
  Drive(2);
  Click("LeftBlinkerButton");
  EXPECT_TRUE(Blinker("LeftBlinker").IsPlaying("AudiRS62019LeftBlinker"));
  EXPECT_TRUE(Blinker("LeftBlinkerFront").IsPlaying("AudiRS62019LeftBlinkerFront"));
  EXPECT_TRUE(Object("LeftBlinkerButton").GetComponent<Animation>()->IsPlaying(state::kBlinkerButtonClip));
  EXPECT_TRUE(Tick().isPlaying());
  engine.RunFrames(30);  // half a beat on: the lamps and the button are lit
  EXPECT_EQ(Glow("LeftBlinker"), 1.0f);
  EXPECT_EQ(IconColor("LeftBlinkerButton").g, 1.0f);
  EXPECT_EQ(Glow("RightBlinker"), 0.0f);

  Tap(Key::X);  // the right blinker, by its key
  EXPECT_EQ(Blinkers().a, 0);
  EXPECT_EQ(Blinkers().b, 1);
  for (const char* side : {"LeftBlinker", "LeftBlinkerFront"}) {
    SCOPED_TRACE(side);
    EXPECT_FALSE(Blinker(side).isPlaying());
    EXPECT_EQ(Glow(side), 0.0f) << "stopped at the first frame: dark";
  }
  EXPECT_FALSE(Object("LeftBlinkerButton").GetComponent<Animation>()->isPlaying());
  EXPECT_LT(IconColor("LeftBlinkerButton").a, 1.0f) << "the button shows its first frame";
  EXPECT_TRUE(Blinker("RightBlinker").IsPlaying("AudiRS62019RightBlinker"));
  EXPECT_TRUE(Blinker("RightBlinkerFront").IsPlaying("AudiRS62019RightBlinkerFront"));
  EXPECT_TRUE(Tick().isPlaying()) << "the ticking goes on for the right side";

  // Bound the other way round (the toggle first, then the reset) the ticking goes on as well.
  engine.RunFrames(1);
  Blinkers().LeftBlinkerPlay();
  Blinkers().LeftBlinkerReset();
  EXPECT_TRUE(Blinker("LeftBlinker").IsPlaying("AudiRS62019LeftBlinker"));
  EXPECT_FALSE(Blinker("RightBlinker").isPlaying());
  EXPECT_TRUE(Tick().isPlaying());
}

TEST_F(CarLightsTest, PressingOneSideTwiceSwitchesItOnThenOffAndTheTickingStops) {
  Drive(6);  // a car on the default clips
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Tap(Key::Z);
    EXPECT_TRUE(Blinker("LeftBlinker").IsPlaying(driving::BlinkerPlay::kDefaultLeftClip));
    EXPECT_TRUE(Tick().isPlaying());
    engine.RunFrames(30);
    Click("LeftBlinkerButton");
    EXPECT_FALSE(Blinker("LeftBlinker").isPlaying());
    EXPECT_FALSE(Blinker("LeftBlinkerFront").isPlaying());
    EXPECT_EQ(Glow("LeftBlinker"), 0.0f);
    EXPECT_FALSE(Tick().isPlaying());
    EXPECT_EQ(Blinkers().a, 0) << "off reads 0 from the next frame";
  }
  EXPECT_FALSE(Blinker("RightBlinker").isPlaying()) << "the other side never started";
}

TEST(BlinkerClipTable, EveryCarsClipsAreOnItsBlinkersAndFlashTheirLamps) {
  platform::Engine engine(testsupport::TestEngineConfig());
  engine.log().SetConsoleLevel(spdlog::level::warn);
  EXPECT_FALSE(driving::BlinkerPlay::CarClips(0).has_value());
  EXPECT_FALSE(driving::BlinkerPlay::CarClips(27).has_value());
  for (int car = 1; car <= content::cars::kCarModelCount; ++car) {
    SCOPED_TRACE(car);
    const auto clips = driving::BlinkerPlay::CarClips(car);
    ASSERT_TRUE(clips.has_value());
    SceneObject& model = engine.activeScene().Instantiate(*content::cars::CarModel(car));
    const std::pair<const char*, std::string_view> sides[] = {{"LeftBlinker", clips->leftRear},
                                                              {"LeftBlinkerFront", clips->leftFront},
                                                              {"RightBlinker", clips->rightRear},
                                                              {"RightBlinkerFront", clips->rightFront}};
    for (const auto& [object, clip] : sides) {
      SCOPED_TRACE(object);
      SceneObject& blinker = *model.FindChild(object);
      auto& anim = *blinker.GetComponent<Animation>();
      ASSERT_TRUE(anim.HasClip(clip)) << clip;
      SceneObject& glow = *blinker.FindChild("Glow");
      EXPECT_TRUE(glow.GetComponent<MeshRenderer>()->MaterialFor(0)->emissiveOn);
      anim.Play(clip);
      anim.SetTime(clip, 0.75f * content::cars::kBlinkerPeriodSeconds);
      anim.Sample();
      EXPECT_EQ(glow.transform().localScale(), glm::vec3(1.0f)) << "lit in the second half of the beat";
      anim.SetTime(clip, 0.0f);
      anim.Sample();
      EXPECT_EQ(glow.transform().localScale(), glm::vec3(0.0f)) << "dark at the first frame";
    }
    engine.activeScene().Destroy(model);
    engine.RunFrames(1);
  }
}

TEST(BlinkerClipTable, TheTickKeepsTheLampsBeat) {
  // The tick loops once a beat, loudest where the lamp lights halfway through.
  const auto tick = testsupport::SharedClips()->Find(platform::audio::ClipLibrary::kBlinkerTick);
  EXPECT_NEAR(tick->length(), content::cars::kBlinkerPeriodSeconds, 0.001f);
  const auto& s = tick->samples();
  std::size_t loudest = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (std::fabs(s[i]) > std::fabs(s[loudest])) loudest = i;
  EXPECT_NEAR(static_cast<float>(loudest) / static_cast<float>(tick->sampleRate()),
              0.5f * content::cars::kBlinkerPeriodSeconds, 0.01f);
}

TEST_F(CarLightsTest, TheHandbrakeRatchetsAndARearBlinkerFlashesOnItsOwn) {
  Drive(1);
  auto& sounds = *Object("HudCanvas").GetComponent<driving::SoundEffectsManager>();
  ASSERT_TRUE(sounds.handbrakeAudioSource);
  EXPECT_EQ(sounds.handbrakeAudioSource->clip->name(), platform::audio::ClipLibrary::kHandbrakeRatchet);
  Tap(Key::Space);
  EXPECT_TRUE(sounds.handbrakeAudioSource->isPlaying());

  // The single rear-right flash plays its clip on the animation it is given, and nothing without one.
  SceneObject& lamp = engine.activeScene().CreateObject("RearRightLamp");
  auto& anim = lamp.AddComponent<Animation>();
  anim.AddClip(platform::anim::AnimationClip(std::string(state::kRightRearBlinkerClip), 1.0f));
  auto& flash = lamp.AddComponent<driving::RearRightBlinkerAnim>();
  flash.RearRightBlinkerStart();
  EXPECT_FALSE(anim.isPlaying());
  flash.rearRightBlinker = anim;
  flash.RearRightBlinkerStart();
  EXPECT_TRUE(anim.IsPlaying(state::kRightRearBlinkerClip));
}

}  // namespace
