// The touch cameras: ClampAngle, the viewer camera's pinch held within its distances, the one-finger
// turn, and the cockpit view taking its angles afresh when enabled.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "driving/Mobilemaxcamera.h"
#include "driving/MobilemaxcameraCockpit.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "support/GameFixture.h"

namespace {

TEST(ClampAngleTest, WrapsOnceByAFullTurnThenHoldsInTheLimits) {
  struct Case {
    float angle, expected;
  };
  const Case cases[] = {{-100, -80}, {-400, -40}, {400, 40}, {30, 30}, {100, 80}, {-800, -80}, {360, 80}};
  for (const Case c : cases) {
    EXPECT_FLOAT_EQ(driving::Mobilemaxcamera::ClampAngle(c.angle, -80, 80), c.expected) << c.angle;
    EXPECT_FLOAT_EQ(driving::MobilemaxcameraCockpit::ClampAngle(c.angle, -80, 80), c.expected) << c.angle;
  }
}

class TouchCamerasTest : public testsupport::GameTest {
 protected:
  platform::input::ScriptedInput& Script() { return backends.input->scripted(); }

  // A camera 5 m behind `target` (or behind the origin with none), looking at it.
  template <class Camera>
  Camera& MakeCamera(platform::SceneObject* target) {
    auto authoring = scene().BeginAuthoring();
    platform::SceneObject& eye = scene().CreateObject("TouchCamera");
    eye.transform().SetPosition({0, 0, -5});
    auto& camera = eye.AddComponent<Camera>();
    if (target != nullptr) camera.target = *target;
    return camera;
  }
};

TEST_F(TouchCamerasTest, PinchingKeepsTheViewerBetweenItsNearestAndFarthest) {
  platform::SceneObject& car = scene().CreateObject("Car");
  auto& viewer = MakeCamera<driving::Mobilemaxcamera>(&car);
  engine.RunFrames(2);
  ASSERT_FLOAT_EQ(viewer.desiredDistance, 5.0f);

  // Pinch in (fingers together: farther away) twenty times over, then spread as often.
  float nearest = 1e9f, farthest = 0.0f;
  for (const bool together : {true, false}) {
    for (int round = 0; round < 20; ++round) {
      glm::vec2 a = together ? glm::vec2(240, 360) : glm::vec2(600, 360);
      glm::vec2 b = together ? glm::vec2(1040, 360) : glm::vec2(680, 360);
      const glm::vec2 step = together ? glm::vec2(30, 0) : glm::vec2(-30, 0);
      Script().TouchBegan(1, a);
      Script().TouchBegan(2, b);
      engine.RunFrames(1);
      for (int i = 0; i < 10; ++i) {
        a += step;
        b -= step;
        Script().TouchMoved(1, a);
        Script().TouchMoved(2, b);
        engine.RunFrames(1);
        const float d = glm::distance(viewer.transform().position(), car.transform().position());
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
        EXPECT_GE(viewer.desiredDistance, viewer.minDistance);
        EXPECT_LE(viewer.desiredDistance, viewer.maxDistance);
      }
      Script().TouchEnded(1);
      Script().TouchEnded(2);
      engine.RunFrames(1);
    }
    engine.RunFrames(120);
    EXPECT_NEAR(viewer.currentDistance, together ? viewer.maxDistance : viewer.minDistance, 1e-2f);
  }
  EXPECT_GE(nearest, viewer.minDistance - 1e-3f);
  EXPECT_LE(farthest, viewer.maxDistance + 1e-3f);
  EXPECT_NEAR(glm::distance(viewer.transform().position(), car.transform().position()), viewer.currentDistance, 1e-3f)
      << "it looks at the car from its distance";
}

TEST_F(TouchCamerasTest, OneFingerTurnsTheCockpitViewWithinItsPitchLimits) {
  auto& cockpit = MakeCamera<driving::MobilemaxcameraCockpit>(nullptr);
  engine.RunFrames(2);
  // Without a target it looks at a point made `distance` in front.
  ASSERT_TRUE(cockpit.target);
  EXPECT_EQ(cockpit.target->name(), "Cam Target");
  EXPECT_NEAR(glm::distance(cockpit.target->transform().position(), glm::vec3(0, 0, 0)), 0.0f, 1e-4f);

  glm::vec2 at{640, 100};
  Script().TouchBegan(1, at);
  engine.RunFrames(1);
  for (int i = 0; i < 60; ++i) {  // far down the screen: the pitch goes to its upper limit and stays
    at.y += 300;
    Script().TouchMoved(1, at);
    engine.RunFrames(1);
    EXPECT_LE(cockpit.yDeg, 80.0f);
  }
  EXPECT_EQ(cockpit.yDeg, 80.0f);
  const float yaw = cockpit.xDeg;
  at.x += 100;
  Script().TouchMoved(1, at);
  engine.RunFrames(1);
  EXPECT_NEAR(cockpit.xDeg - yaw, 100 * cockpit.xSpeed * 0.002f, 1e-4f);
  Script().TouchEnded(1);
  engine.RunFrames(120);
  EXPECT_EQ(cockpit.transform().position(), glm::vec3(0, 0, -5)) << "the cockpit view only turns";

  // Enabled again, it takes its angles from where it now looks.
  cockpit.SetEnabled(false);
  cockpit.xDeg = cockpit.yDeg = 0.0f;
  cockpit.SetEnabled(true);
  EXPECT_GT(cockpit.yDeg, 70.0f);
}

}  // namespace
