// The chase camera's drag-to-look with several fingers down: the view turns with the finger that
// started the drag off the controls and with no other, whatever the fingers on the wheel and the
// pedals do, and whichever lifts first.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/ui/Widgets.h"
#include "driving/FollowCamera.h"
#include "driving/WheelAndPedals.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"

namespace {

using namespace content::ui;

// The orbit a pointer moving this many pixels sideways gives, at the camera's default speed.
constexpr float kDegreesPerPixel = 2.0f;

class FollowCameraTest : public testsupport::GameTest {
 protected:
  // A 1280 x 720 screen: the wheel at the bottom left, the gas pedal at the bottom right, and bare
  // screen (the world) above them.
  FollowCameraTest() {
    platform::SceneObject& car = scene().CreateObject("Car");
    camera = &scene().CreateObject("Camera").AddComponent<driving::FollowCamera>();
    camera->target = car;
    auto& canvas = MakeCanvas(scene(), {.name = "Controls", .referenceResolution = {1280, 720}});
    MakePanel(canvas.object(), {.name = "SteeringWheel",
                                .rect = {.anchor = Anchor::BottomLeft, .position = {50, -50}, .size = {300, 300}}})
        .object()
        .AddComponent<driving::SteeringWheelControl>();
    MakePanel(canvas.object(),
              {.name = "GasPedal", .rect = {.anchor = Anchor::BottomRight, .position = {-50, -50}, .size = {150, 250}}})
        .object()
        .AddComponent<driving::PedalControl>();
    engine.RunFrames(2);
  }

  platform::input::ScriptedInput& Script() { return backends.input->scripted(); }
  glm::vec2 Centre(const std::string& name) { return platform::ui::RectTransform::ScreenRectOf(Object(name)).center(); }
  // Moves a finger sideways by `pixels` over one frame; returns how far the view turned meanwhile.
  float Slide(int finger, glm::vec2& at, float pixels) {
    const float before = camera->orbitDegrees();
    at.x += pixels;
    Script().TouchMoved(finger, at);
    engine.RunFrames(1);
    return camera->orbitDegrees() - before;
  }

  driving::FollowCamera* camera = nullptr;
};

TEST_F(FollowCameraTest, OnlyTheFingerThatStartedTheDragTurnsTheView) {
  ASSERT_TRUE(platform::ui::UiSystem::Of(engine)->IsPointerOverControl(Centre("GasPedal")));
  for (const std::string where : {"SteeringWheel", "GasPedal", "bare screen"}) {
    SCOPED_TRACE(where);
    glm::vec2 look{640, 200}, other = where == "bare screen" ? glm::vec2(900, 150) : Centre(where);
    Script().TouchBegan(1, look);
    engine.RunFrames(1);
    ASSERT_EQ(camera->dragPointer(), 1);
    EXPECT_NEAR(Slide(1, look, 10), 10 * kDegreesPerPixel, 1e-3f);

    // A second finger lands and slides about: the view stays where the first one left it.
    Script().TouchBegan(2, other);
    engine.RunFrames(1);
    for (float pixels : {40.0f, -25.0f, 60.0f}) EXPECT_FLOAT_EQ(Slide(2, other, pixels), 0.0f);
    EXPECT_EQ(camera->dragPointer(), 1);
    Script().TouchEnded(2);
    engine.RunFrames(1);
    EXPECT_NEAR(Slide(1, look, 10), 10 * kDegreesPerPixel, 1e-3f) << "lifting it leaves the drag with the first";

    // The first finger lifts while the second is down: the drag ends and does not pass to it.
    Script().TouchBegan(2, other);
    engine.RunFrames(1);
    Script().TouchEnded(1);
    engine.RunFrames(1);
    EXPECT_FALSE(camera->dragPointer().has_value());
    const float swung = camera->orbitDegrees();
    EXPECT_LE(Slide(2, other, 50) * swung, 0.0f) << "the view swings back, not on with the other finger";
    Script().TouchEnded(2);
    engine.RunFrames(120);
  }
}

TEST_F(FollowCameraTest, AFingerOffTheControlsTurnsTheViewWhileAnOlderOneHoldsTheWheel) {
  glm::vec2 wheel = Centre("SteeringWheel") + glm::vec2(0, -100), look{640, 200};
  Script().TouchBegan(1, wheel);
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(Slide(1, wheel, 40), 0.0f) << "the wheel's finger does not turn the view";
  EXPECT_FALSE(camera->dragPointer().has_value());

  Script().TouchBegan(2, look);
  engine.RunFrames(1);
  EXPECT_EQ(camera->dragPointer(), 2);
  EXPECT_NEAR(Slide(2, look, 15), 15 * kDegreesPerPixel, 1e-3f);
  EXPECT_FLOAT_EQ(Slide(1, wheel, -30), 0.0f);
  Script().TouchEnded(1);
  engine.RunFrames(1);
  EXPECT_NEAR(Slide(2, look, 5), 5 * kDegreesPerPixel, 1e-3f) << "the wheel's finger lifting takes nothing";
  Script().TouchEnded(2);
  engine.RunFrames(1);
  EXPECT_FALSE(camera->dragPointer().has_value());

  // The mouse is a pointer of its own, held off the controls.
  engine.RunFrames(120);
  Script().MoveMouse({640, 300});
  Script().MouseDown();
  engine.RunFrames(1);
  EXPECT_EQ(camera->dragPointer(), -1);
  const float before = camera->orbitDegrees();
  Script().MoveMouse({660, 300});
  engine.RunFrames(1);
  EXPECT_NEAR(camera->orbitDegrees() - before, 20 * kDegreesPerPixel, 1e-3f);
  Script().MouseUp();
  engine.RunFrames(1);
  EXPECT_FALSE(camera->dragPointer().has_value());
}

}  // namespace
