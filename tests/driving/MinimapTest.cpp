// The minimap: it hovers at its height above the car's marker and stays inside the map rectangle;
// PanAndZoom's pinch, wheel, swipe and tap, the UI in the way, and its switches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/Widgets.h"
#include "driving/CameraFollowPlayer.h"
#include "driving/PanAndZoom.h"
#include "driving/PanZoom.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "support/GameFixture.h"

namespace {

using namespace content::ui;
using platform::render::Camera;

class MinimapTest : public testsupport::GameTest {
 protected:
  // An orthographic camera looking straight down (map north up the screen), and a panel at the
  // top left of the 1280 x 720 screen.
  MinimapTest() {
    platform::SceneObject& eye = scene().CreateObject("MINIMAPCamera");
    eye.transform().SetPosition({0, 575, 0});
    eye.transform().SetEulerAngles({90, 0, 0});
    camera = &eye.AddComponent<Camera>();
    camera->projection = Camera::Projection::Orthographic;
    camera->orthographicSize = 16.0f;
    map = &eye.AddComponent<driving::PanAndZoom>();
    map->cam = *camera;
    auto& canvas = MakeCanvas(scene(), {.name = "Hud", .referenceResolution = {1280, 720}});
    MakePanel(canvas.object(), {.name = "Panel", .rect = {.anchor = Anchor::TopLeft, .size = {300, 200}}});
    engine.RunFrames(2);
  }

  platform::input::ScriptedInput& Script() { return backends.input->scripted(); }
  glm::vec3 At() const { return camera->transform().position(); }
  // A finger down at `from`, moved evenly to `from` + `by` and lifted there `frames` frames later.
  void Touch(glm::vec2 from, glm::vec2 by, int frames) {
    Script().TouchBegan(1, from);
    engine.RunFrames(1);
    for (int i = 1; i < frames; ++i) {
      Script().TouchMoved(1, from + by * (static_cast<float>(i) / (frames - 1)));
      engine.RunFrames(1);
    }
    Script().TouchEnded(1);
    engine.RunFrames(1);
  }

  Camera* camera = nullptr;
  driving::PanAndZoom* map = nullptr;
};

TEST_F(MinimapTest, TheCameraHoversAboveTheCarAndStaysInsideTheMap) {
  platform::SceneObject& marker = scene().CreateObject("CarMarker");
  auto& follow = scene().CreateObject("Follower").AddComponent<driving::CameraFollowPlayer>();
  follow.miniMapCamera = camera->object();
  follow.cubeForOrientation = marker;
  struct Case {
    glm::vec3 marker, followed, held;
  };
  const Case cases[] = {
      {{12, 1, -40}, {12, 575, -40}, {12, 575, -40}},
      {{2000, 8, 900}, {2000, 575, 900}, {930, 575, 440}},
      {{-1500, -3, -700}, {-1500, 575, -700}, {-830, 575, -160}},
  };
  for (const Case& c : cases) {
    marker.transform().SetPosition(c.marker);
    engine.RunFrames(1);
    EXPECT_EQ(At(), c.followed);
  }
  // PanZoom, after the follower, holds it inside the rectangle.
  auto& holder = scene().CreateObject("MapHolder").AddComponent<driving::PanZoom>();
  holder.minimapCamera = *camera;
  for (const Case& c : cases) {
    marker.transform().SetPosition(c.marker);
    engine.RunFrames(1);
    EXPECT_EQ(At(), c.held);
    EXPECT_FALSE(holder.allowedToMove);
  }
}

TEST_F(MinimapTest, APinchScalesTheMapWithinItsLimits) {
  map->useMouse = false;
  struct Case {
    float size;
    float from, to;  // finger distance, pixels
    float expected;
  };
  const Case cases[] = {{16, 100, 200, 8}, {12, 100, 200, 8}, {9, 200, 100, 18}, {10, 100, 125, 8}, {10, 150, 100, 15}};
  for (const Case& c : cases) {
    camera->orthographicSize = c.size;
    Script().TouchBegan(1, {640 - c.from / 2, 360});
    Script().TouchBegan(2, {640 + c.from / 2, 360});
    engine.RunFrames(1);
    EXPECT_EQ(camera->orthographicSize, c.size) << "fingers landing do not zoom";
    Script().TouchMoved(1, {640 - c.to / 2, 360});
    Script().TouchMoved(2, {640 + c.to / 2, 360});
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.expected) << c.size << ": " << c.from << " -> " << c.to;
    Script().TouchEnded(1);
    Script().TouchEnded(2);
    engine.RunFrames(2);
  }

  // The wheel: a notch forward zooms in by mouseScrollSpeed, back out by as much.
  map->useMouse = true;
  camera->orthographicSize = 12.0f;
  Script().MoveMouse({640, 360});
  for (const auto& [notches, expected] : std::vector<std::pair<float, float>>{{-1, 18}, {1, 9}, {1, 8}, {-1, 16}}) {
    Script().Wheel(notches);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, expected) << notches;
  }
}

TEST_F(MinimapTest, ATapIsShortAndCloseAndWorksWhilePaused) {
  map->useMouse = false;
  int taps = 0, starts = 0, ends = 0;
  map->onTap.push_back([&](glm::vec2) { ++taps; });
  map->onStartTouch.push_back([&](glm::vec2) { ++starts; });
  map->onEndTouch.push_back([&](glm::vec2) { ++ends; });
  struct Case {
    const char* name;
    int frames;  // from the frame it lands to the frame it lifts, 1/60 s each
    float pixels;
    bool paused;
    bool tap;
  };
  const Case cases[] = {
      {"0.3 s, 30 px", 18, 30, false, true},         {"0.5 s, still", 30, 0, false, false},
      {"0.1 s, 50 px", 6, 50, false, false},         {"0.3 s, 30 px, paused", 18, 30, true, true},
      {"0.5 s, 10 px, paused", 30, 10, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.time().SetTimeScale(c.paused ? 0.0f : 1.0f);
    taps = starts = ends = 0;
    Touch({800, 400}, {c.pixels, 0}, c.frames);
    EXPECT_EQ(taps, c.tap ? 1 : 0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
  }
  // A touch that lands on the UI is not the map's, unless it ignores the UI.
  taps = starts = 0;
  Touch({100, 100}, {5, 0}, 5);
  EXPECT_EQ(starts + taps, 0);
  map->ignoreUI = true;
  Touch({100, 100}, {5, 0}, 5);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(taps, 1);
}

TEST_F(MinimapTest, TheMapFollowsTheFingerUntilTheGestureIsCancelled) {
  map->useMouse = false;
  std::vector<glm::vec2> swipes;
  map->onSwipe.push_back([&](glm::vec2 by) { swipes.push_back(by); });
  // 16 m above and below the middle over 720 pixels: a finger 90 px right and 45 px down moves the
  // map under it by 4 m and 2 m, so the camera goes 4 m west (-x) and 2 m north (+z).
  Touch({640, 360}, {90, 45}, 4);
  EXPECT_EQ(swipes.size(), 3u);
  EXPECT_NEAR(At().x, -4.0f, 1e-3f);
  EXPECT_NEAR(At().z, 2.0f, 1e-3f);

  // Cancelled, the gesture only raises its events until the finger lifts.
  const glm::vec3 before = At();
  Script().TouchBegan(1, {640, 360});
  engine.RunFrames(1);
  map->CancelCamera();
  Script().TouchMoved(1, {700, 360});
  engine.RunFrames(1);
  EXPECT_EQ(At(), before);
  Script().TouchEnded(1);
  engine.RunFrames(1);
  EXPECT_TRUE(map->cameraControlEnabled) << "the release arms it again";
  Touch({640, 360}, {45, 0}, 2);
  EXPECT_NEAR(At().x, before.x - 2.0f, 1e-3f);

  // While held, however far it is dragged it stays inside the map at its height.
  map->allowedToMovePZ = true;
  camera->orthographicSize = 400.0f;  // about a metre a pixel
  for (int i = 0; i < 2; ++i) Touch({1200, 700}, {-1100, -650}, 3);
  EXPECT_EQ(At(), glm::vec3(930, 575, -160));
  map->controlCamera = false;
  Touch({640, 360}, {-300, 0}, 3);
  EXPECT_EQ(At(), glm::vec3(930, 575, -160)) << "without controlCamera only the events are raised";
}

TEST_F(MinimapTest, SelectAndDeselectSwitchTheGesturesAndSaySo) {
  platform::LogCapture capture(engine.log());
  map->DeselectScript();
  EXPECT_FALSE(map->EnablePan);
  EXPECT_EQ(capture.Count("DeselectScript is working ? false"), 1u);
  map->useMouse = false;
  Touch({640, 360}, {90, 0}, 3);
  EXPECT_EQ(At(), glm::vec3(0, 575, 0)) << "no gestures while switched off";
  map->SelectScript();
  EXPECT_TRUE(map->EnablePan);
  EXPECT_EQ(capture.Count("SelectScript is working ? true"), 1u);
  Touch({640, 360}, {90, 0}, 3);
  EXPECT_NEAR(At().x, -4.0f, 1e-3f);
}

}  // namespace
