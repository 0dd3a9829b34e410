// The slider pedals, gear slider and brake button of a VehicleBody car: the six pedal steps in both
// gears (an edge keeps the previous input), the gear slider passing the gear and the handbrake
// toggle on, and the hold-to-brake button, pressed through the controls as a player would.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/scenes/SliderPedalsCanvas.h"
#include "driving/BrakeEnabler.h"
#include "driving/PedalBands.h"
#include "parking/GearSliderScript.h"
#include "parking/RayScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/VehicleBody.h"
#include "support/GameFixture.h"

namespace {

using platform::SceneObject;
using platform::vehicle::VehicleBody;

class SliderPedalsTest : public testsupport::GameTest {
 protected:
  SliderPedalsTest() {
    engine.log().SetConsoleLevel(spdlog::level::err);
    auto authoring = scene().BeginAuthoring();
    SceneObject& car = scene().CreateObject("Car");
    body = &car.AddComponent<VehicleBody>();
    sound = &car.AddComponent<platform::vehicle::EngineSound>();
    SceneObject& rayFL = scene().CreateObject("RayFL", &car);
    rays = &rayFL.AddComponent<parking::RayScript>();
    rays->player = car;
    lights = &scene().CreateObject("BrakeLights", &car);
    controls = content::BuildSliderPedalsCanvas(scene(), car, rayFL, lights);
  }

  void Frame() { engine.RunFrames(1); }
  glm::vec2 Centre(const SceneObject& o) { return platform::ui::RectTransform::ScreenRectOf(o).center(); }

  VehicleBody* body = nullptr;
  platform::vehicle::EngineSound* sound = nullptr;
  parking::RayScript* rays = nullptr;
  SceneObject* lights = nullptr;
  content::SliderPedalsCanvas controls;
};

TEST(PedalBands, EachStepIsOpenExceptTheLastAndEdgesMatchNothing) {
  struct Case {
    float v;
    std::optional<float> step;
  };
  const Case cases[] = {{0, 0.0f},      {0.5f, 0.1f}, {199, 0.1f},   {200, {}}, {201, 0.2f}, {400, {}},
                        {450, 0.3f},    {600, {}},    {700, 0.6f},   {800, {}}, {850, 0.9f}, {900, {}},
                        {900.5f, 1.0f}, {1000, 1.0f}, {1000.5f, {}}, {-1, {}}};
  for (const Case& c : cases) EXPECT_EQ(driving::PedalBand(c.v), c.step) << c.v;
}

TEST_F(SliderPedalsTest, GasFollowsTheStepsInTheGearShownAndAnEdgeKeepsThePreviousThrottle) {
  struct Case {
    float gear;
    float gas;
    float throttle;  // expected, starting from 0.55
  };
  const Case cases[] = {
      {1, 0, 0},       {1, 100, 0.1f},   {1, 300, 0.2f},   {1, 500, 0.3f},    {1, 700, 0.6f},  {1, 850, 0.9f},
      {1, 1000, 1.0f}, {-1, 100, -0.1f}, {-1, 700, -0.6f}, {-1, 1000, -1.0f}, {1, 200, 0.55f}, {1, 400, 0.55f},
      {1, 600, 0.55f}, {-1, 800, 0.55f}, {-1, 900, 0.55f}, {0, 1000, 0.55f},  // neither forward nor reverse: the
                                                                              // throttle is not written
  };
  engine.RunFrames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gear " << c.gear << ", gas " << c.gas);
    controls.gearSlider->SetValue(c.gear);
    controls.gasSlider->SetValue(c.gas);
    body->throttle = 0.55f;
    Frame();
    EXPECT_FLOAT_EQ(body->throttle, c.throttle);
  }
}

TEST_F(SliderPedalsTest, BrakeSliderBrakesInEitherGearAndReleasingAPedalDropsItToZero) {
  engine.RunFrames(2);
  for (float gear : {1.0f, -1.0f}) {
    controls.gearSlider->SetValue(gear);
    controls.brakeSlider->SetValue(1000);
    Frame();
    EXPECT_EQ(body->brake, 1.0f) << "gear " << gear;
  }
  controls.brakeSlider->SetValue(800);  // an edge: the brake stays
  Frame();
  EXPECT_EQ(body->brake, 1.0f);

  // A finger pushes the gas slider near its top and lets go: back to rest, no throttle.
  controls.gearSlider->SetValue(1);
  auto& script = backends.input->scripted();
  const platform::ui::UiRect rect = platform::ui::RectTransform::ScreenRectOf(controls.gasSlider->object());
  script.TouchBegan(1, {rect.center().x, rect.min.y + 0.02f * rect.size.y});
  Frame();
  EXPECT_GT(controls.gasSlider->value(), 900.0f);
  EXPECT_EQ(body->throttle, 1.0f);
  script.TouchEnded(1);
  Frame();
  EXPECT_EQ(controls.gasSlider->value(), 0.0f);
  Frame();
  EXPECT_EQ(body->throttle, 0.0f);

  script.TouchBegan(2, Centre(controls.brakeSlider->object()));
  Frame();
  EXPECT_EQ(body->brake, 0.3f) << "half way down";
  script.TouchEnded(2);
  engine.RunFrames(2);
  EXPECT_EQ(body->brake, 0.0f);
}

TEST_F(SliderPedalsTest, GearSliderPassesTheGearAndMirrorsTheHandbrakeToggle) {
  engine.RunFrames(2);
  auto* gear = controls.gearSlider->object().GetComponent<parking::GearSliderScript>();
  ASSERT_TRUE(gear != nullptr && gear->rayer) << "the toggle's RayScript is found when created";

  controls.gearSlider->SetValue(-1);
  Frame();
  EXPECT_EQ(sound->currentGear, -1);
  controls.gearSlider->SetValue(0);  // neither: the sound keeps its gear
  Frame();
  EXPECT_EQ(sound->currentGear, -1);
  controls.gearSlider->SetValue(1);
  Frame();
  EXPECT_EQ(sound->currentGear, 1);

  rays->b = 1;
  engine.RunFrames(3);
  EXPECT_EQ(gear->h, 1);
  EXPECT_EQ(body->handbrake, 1.0f);
  body->handbrake = 0.2f;
  Frame();
  EXPECT_EQ(body->handbrake, 1.0f) << "every frame";
  rays->b = 0;
  Frame();
  EXPECT_EQ(body->handbrake, 0.0f);
  rays->b = 2;  // just switched off: neither on nor off this frame
  body->handbrake = 0.4f;
  Frame();
  EXPECT_EQ(body->handbrake, 0.4f);
}

TEST_F(SliderPedalsTest, BrakeButtonHoldsTheBrakeAndLightsWhileDown) {
  engine.RunFrames(2);
  auto* enabler = controls.brakeButton->object().GetComponent<driving::BrakeEnabler>();
  EXPECT_FALSE(enabler->enabled());
  EXPECT_FALSE(lights->activeSelf());

  auto& script = backends.input->scripted();
  script.TouchBegan(1, Centre(controls.brakeButton->object()));
  Frame();
  EXPECT_EQ(body->brake, 1.0f);
  EXPECT_TRUE(enabler->enabled());
  EXPECT_TRUE(lights->activeSelf());
  controls.brakeSlider->SetValue(0);  // the brake slider writes 0 each frame; the held button wins
  Frame();
  EXPECT_EQ(body->brake, 1.0f);

  script.TouchEnded(1);
  Frame();
  EXPECT_FALSE(enabler->enabled());
  EXPECT_FALSE(lights->activeSelf());
  EXPECT_EQ(body->brake, 0.0f);

  // The enabler alone leaves the brake where it was on release.
  enabler->BrakePointerDown();
  Frame();
  enabler->BrakePointerUP();
  controls.brakeSlider->object().SetActive(false);  // no slider writing either
  Frame();
  EXPECT_EQ(body->brake, 1.0f);
}

}  // namespace
