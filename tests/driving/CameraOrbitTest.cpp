// The orbit camera: drags off the UI turn the pivot (pitch held in [5°, 90°], yaw unbounded), a drag
// that starts on a button never does, Left Shift and the right stick, and the smooth follow.

#include <gtest/gtest.h>

#include "content/ui/Widgets.h"
#include "driving/CameraOrbit.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "support/GameFixture.h"

namespace {

using namespace content::ui;
using platform::input::ControllerAxis;
using platform::input::Key;

class CameraOrbitTest : public testsupport::GameTest {
 protected:
  // A pivot with the camera under it, and a button at the top left of a 1280 x 720 screen.
  CameraOrbitTest() {
    pivot = &scene().CreateObject("Pivot");
    platform::SceneObject& eye = scene().CreateObject("OrbitCamera", pivot);
    orbit = &eye.AddComponent<driving::CameraOrbit>();
    auto& canvas = MakeCanvas(scene(), {.name = "Hud", .referenceResolution = {1280, 720}});
    MakeButton(canvas.object(),
               {.name = "CameraButton", .rect = {.anchor = Anchor::TopLeft, .position = {20, 20}, .size = {200, 100}}});
    engine.RunFrames(2);
  }

  platform::input::ScriptedInput& Script() { return backends.input->scripted(); }
  // The mouse moved to `from`, then dragged from there by `by` pixels in `steps` frames.
  void Drag(glm::vec2 from, glm::vec2 by, int steps = 10) {
    Script().MoveMouse(from);
    engine.RunFrames(1);
    Script().MouseDown();
    engine.RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
      Script().MoveMouse(from + by * (static_cast<float>(i) / steps));
      engine.RunFrames(1);
    }
    Script().MouseUp();
    engine.RunFrames(1);
  }

  platform::SceneObject* pivot = nullptr;
  driving::CameraOrbit* orbit = nullptr;
};

TEST_F(CameraOrbitTest, PitchStaysBetweenFiveAndNinetyDegreesAndYawTurnsOnAndOn) {
  ASSERT_TRUE(orbit->_XForm_Parent);
  // One pixel is 0.1 of "Mouse X"/"Mouse Y" times MouseSensitivity 10: a degree a pixel.
  // Ten steps of 3 pixels down: the first lifts the pitch from its start at 0 to 5, the rest add 27.
  Drag({640, 300}, {25, 30});
  EXPECT_NEAR(orbit->_LocalRotation.x, 25.0f, 1e-3f);
  EXPECT_NEAR(orbit->_LocalRotation.y, 32.0f, 1e-3f) << "dragging down looks further down";
  struct Case {
    glm::vec2 by;
    float pitch;
  };
  for (const Case c : {Case{{0, 400}, 90.0f}, Case{{0, -300}, 5.0f}, Case{{0, 50}, 55.0f}, Case{{0, -600}, 5.0f}}) {
    Drag({640, 300}, c.by);
    EXPECT_NEAR(orbit->_LocalRotation.y, c.pitch, 1e-3f) << c.by.y;
  }
  for (int turn = 0; turn < 3; ++turn) Drag({100, 400}, {1000, 0}, 20);
  EXPECT_NEAR(orbit->_LocalRotation.x, 3025.0f, 1e-2f) << "yaw is never wrapped or held";

  // The pivot turns after the angles, and the camera settles at its distance behind it.
  engine.RunFrames(120);
  const glm::quat wanted = platform::Transform::EulerRotation({5.0f, 3025.0f, 0.0f});
  EXPECT_GT(std::abs(glm::dot(pivot->transform().rotation(), wanted)), 0.9999f);
  EXPECT_NEAR(orbit->transform().localPosition().z, -orbit->_CameraDistance, 1e-3f);
  EXPECT_EQ(orbit->transform().localPosition().x, 0.0f);
}

TEST_F(CameraOrbitTest, ADragThatStartsOnAButtonDoesNotTurnTheOrbit) {
  const glm::vec2 button = platform::ui::RectTransform::ScreenRectOf(Object("CameraButton")).center();
  Script().MoveMouse(button);
  engine.RunFrames(1);
  EXPECT_TRUE(orbit->IsPointerOverUIObject());
  Drag(button, {600, 400});
  EXPECT_EQ(orbit->_LocalRotation, glm::vec3(0.0f)) << "the press stays the button's when it leaves it";

  // Left Shift off the UI switches drags off, and again on; ButtonDisable does the same.
  Script().MoveMouse({640, 400});
  Script().TapKey(Key::LeftShift);
  engine.RunFrames(1);
  EXPECT_TRUE(orbit->CameraDisabled);
  Drag({640, 400}, {50, 0});
  EXPECT_EQ(orbit->_LocalRotation.x, 0.0f);
  orbit->ButtonDisable();
  EXPECT_FALSE(orbit->CameraDisabled);
  Drag({640, 400}, {50, 0});
  EXPECT_NEAR(orbit->_LocalRotation.x, 50.0f, 1e-3f);
}

TEST_F(CameraOrbitTest, TheRightStickTurnsItUnlessItIsSwitchedOff) {
  orbit->_LocalRotation.y = 20.0f;
  Script().ConnectController(1);
  Script().ControllerAxisValue(1, ControllerAxis::RightX, 1.0f);
  Script().ControllerAxisValue(1, ControllerAxis::RightY, 1.0f);  // pushed down: the view looks down
  engine.RunFrames(30);
  EXPECT_NEAR(orbit->_LocalRotation.x, orbit->lookSpeed * 0.5f, 0.5f);
  EXPECT_NEAR(orbit->_LocalRotation.y, 20.0f + orbit->lookSpeed * 0.5f, 0.5f);
  engine.RunFrames(60);
  EXPECT_EQ(orbit->_LocalRotation.y, driving::CameraOrbit::kMaxPitch);

  orbit->ButtonDisable();
  const glm::vec3 before = orbit->_LocalRotation;
  engine.RunFrames(10);
  EXPECT_EQ(orbit->_LocalRotation, before);
}

}  // namespace
