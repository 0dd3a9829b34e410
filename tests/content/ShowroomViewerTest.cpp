/*
 * Loads the CarSelector scene and feeds scripted mouse input to its viewer camera, then compares
 * the camera's angle and distances with those read at the start. Drag runs a frame after the
 * press, after each move and after the release, so the camera gets to see each step of the
 * gesture. The drag from the control has to come before the one over the studio, because both are
 * measured against the same starting yaw.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "driving/Mobilemaxcamera.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"

namespace {

using testsupport::GameTest;

// The showroom's viewer camera on a desktop: a mouse drag over the studio circles the car, the wheel
// zooms, and a drag that starts on a control leaves the view alone.
class ShowroomViewerTest : public GameTest {
 protected:
  driving::Mobilemaxcamera& viewer() { return *Object("MainCamera").GetComponent<driving::Mobilemaxcamera>(); }
  void Drag(glm::vec2 from, glm::vec2 by) {
    auto& script = backends.input->scripted();
    script.MoveMouse(from);
    script.MouseDown();
    engine.RunFrames(1);
    // The offset grows by a tenth of the drag each frame: a drag of 200 moves 20 at a time and
    // ends exactly on from + by.
    for (int i = 1; i <= 10; ++i) {
      script.MoveMouse(from + by * (static_cast<float>(i) / 10.0f));
      engine.RunFrames(1);
    }
    script.MouseUp();
    engine.RunFrames(1);
  }
};

TEST_F(ShowroomViewerTest, DragCirclesTheCarAndTheWheelZooms) {
  Load("CarSelector");
  engine.RunFrames(10);
  const float yaw = viewer().xDeg;
  const float distance = viewer().desiredDistance;

  const glm::vec2 onNext = platform::ui::RectTransform::ScreenRectOf(Object("NextCarButton")).center();
  Drag(onNext, {-200.0f, 0.0f});
  EXPECT_FLOAT_EQ(viewer().xDeg, yaw) << "a drag from a control is not a turn";

  Drag({1000.0f, 250.0f}, {200.0f, 0.0f});
  EXPECT_GT(viewer().xDeg, yaw + 10.0f);
  const glm::vec3 target = Object("ShowroomCameraTarget").transform().position();
  EXPECT_NEAR(glm::distance(Object("MainCamera").transform().position(), target), viewer().currentDistance, 1e-3f)
      << "it circles the car at its distance";

  backends.input->scripted().Wheel(2.0f);
  engine.RunFrames(1);
  EXPECT_LT(viewer().desiredDistance, distance) << "away from the user brings it closer";
  // Forty steps back ask for more than the range holds, so the distance has to stop exactly at
  // maxDistance.
  backends.input->scripted().Wheel(-40.0f);
  engine.RunFrames(60);
  EXPECT_FLOAT_EQ(viewer().desiredDistance, viewer().maxDistance) << "never further than the studio allows";
}

}  // namespace
