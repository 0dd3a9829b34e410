// The small scene behaviours: rain on and off with its sky, the back-up camera in reverse, a sprite
// kept on screen, a billboard facing the camera and the endless scroller.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "driving/BackUpCameraScript.h"
#include "driving/BoundariesOrthographic.h"
#include "driving/ParticlesScroller.h"
#include "driving/RainController.h"
#include "driving/TreeRotator.h"
#include "driving/WeatherCycle.h"
#include "platform/core/Scene.h"
#include "platform/render/Billboard.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Slider.h"
#include "support/GameFixture.h"

namespace {

using platform::render::Camera;

// Builds each scene behaviour in a bare scene, wires its references by hand, steps the engine
// frame by frame and compares the resulting state with values worked out in the test. The cases
// share nothing but the fixture's scene and engine. Objects are placed and references set before
// the frame that is to act on them, and the expected numbers rest on a 1280 x 720 screen and 60
// frames a second.
class EnvironmentEffectsTest : public testsupport::GameTest {};

TEST_F(EnvironmentEffectsTest, RainOffRestoresTheSunnySkyAndClearsRain) {
  auto& settings = scene().CreateObject("RenderSettings").AddComponent<platform::render::RenderSettings>();
  // Copied before the controller exists, because it writes its tint into these same fields. Both
  // later checks multiply these copies, so a tint laid over the previous tint instead of the
  // authored colour would fail.
  const glm::vec3 authoredHorizon = settings.skyHorizonColor, authoredTop = settings.skyTopColor;
  auto& camera = scene().CreateObject("MainCamera").AddComponent<Camera>();
  auto& drops = scene().CreateObject("Rain").AddComponent<platform::render::ParticleSystem>();
  auto& weather = scene().CreateObject("Weather").AddComponent<driving::RainController>();
  weather.particleSystemRain = drops;
  weather.mainCamera = camera;
  engine.RunFrames(1);
  EXPECT_FALSE(drops.emitting);
  EXPECT_FALSE(weather.rain);
  const glm::vec4 rainy = glm::vec4(132, 159, 138, 255) / 255.0f, sunny = glm::vec4(210, 255, 253, 255) / 255.0f;
  EXPECT_EQ(weather.newColor, rainy);
  EXPECT_EQ(weather.sunnyColor, sunny);

  weather.rainStart();
  engine.RunFrames(30);
  EXPECT_TRUE(weather.rain);
  EXPECT_TRUE(drops.emitting);
  EXPECT_FALSE(drops.particles().empty());
  EXPECT_EQ(camera.backgroundColor, rainy);
  EXPECT_EQ(settings.skyHorizonColor, authoredHorizon * glm::vec3(rainy));

  weather.rainStop();
  // No frame runs between rainStop and these checks, so the flag, the emitter, the camera and the
  // sky must all change inside the call itself.
  EXPECT_FALSE(weather.rain);
  EXPECT_FALSE(drops.emitting);
  EXPECT_EQ(weather.skyColor(), sunny);
  EXPECT_EQ(camera.backgroundColor, sunny);
  EXPECT_EQ(settings.skyHorizonColor, authoredHorizon * glm::vec3(sunny));
  EXPECT_EQ(settings.skyTopColor, authoredTop * glm::vec3(sunny)) << "the authored sky, tinted sunny again";
}

TEST_F(EnvironmentEffectsTest, TheBackUpCameraShowsOnlyInReverse) {
  auto& slider = scene().CreateObject("GearSlider").AddComponent<platform::ui::Slider>();
  slider.minValue = -1;
  slider.maxValue = 1;
  auto& script = scene().CreateObject("BackUp").AddComponent<driving::BackUpCameraScript>();
  script.gearSlider = slider;
  script.backUpCamera = scene().CreateObject("BackUpCamera");
  script.dashboardScreen = scene().CreateObject("DashboardScreen");
  // Only -1 itself counts as reverse: -0.5 is negative and still hides both objects. The second -1
  // comes after two hidden cases, so the script has to be able to show again what it has switched
  // off.
  for (const auto& [value, shown] :
       {std::pair{-1.0f, true}, {0.0f, false}, {-0.5f, false}, {-1.0f, true}, {1.0f, false}}) {
    slider.SetValue(value);
    engine.RunFrames(1);
    EXPECT_EQ(script.backUpCamera->activeSelf(), shown) << value;
    EXPECT_EQ(script.dashboardScreen->activeSelf(), shown) << value;
  }
}

TEST_F(EnvironmentEffectsTest, ASpriteStaysOnTheOrthographicScreenAndABillboardFacesTheCamera) {
  // A 10 m high view (1280 x 720: 17.8 m wide) from the origin: the screen reaches x 8.89, y 5.
  auto& camera = scene().CreateObject("Camera").AddComponent<Camera>();
  camera.projection = Camera::Projection::Orthographic;
  camera.orthographicSize = 5.0f;
  camera.transform().SetPosition({0, 0, -10});
  platform::SceneObject& sprite = scene().CreateObject("Sprite");
  sprite.AddComponent<platform::render::Billboard>().size = {2, 1};
  // Starts beyond the right and bottom edges, so both axes have to be pulled in. The sprite's half
  // size is kept on screen too: x ends at 8.89 - 1 = 7.89 and y at -(5 - 0.5) = -4.5, while the
  // depth stays 3.
  sprite.transform().SetPosition({30, -20, 3});
  sprite.AddComponent<driving::BoundariesOrthographic>().MainCamera = camera;
  engine.RunFrames(1);
  const glm::vec3 held = sprite.transform().position();
  EXPECT_NEAR(held.x, 1280.0f / 720.0f * 5.0f - 1.0f, 1e-3f);
  EXPECT_NEAR(held.y, -(5.0f - 0.5f), 1e-3f);
  EXPECT_EQ(held.z, 3.0f);

  platform::SceneObject& tree = scene().CreateObject("Tree");
  tree.transform().SetPosition({4, 0, 5});
  tree.AddComponent<driving::TreeRotator>().m_Camera = camera;
  engine.RunFrames(1);
  // The camera stands at (0, 0, -10) and the tree at (4, 0, 5), so (4, 0, 15) runs from the camera
  // to the tree: the tree's forward axis points away from the camera. A dot product within 1e-4 of
  // 1 allows less than one degree of error.
  EXPECT_NEAR(glm::dot(tree.transform().forward(), glm::normalize(glm::vec3(4, 0, 15))), 1.0f, 1e-4f);
  EXPECT_NEAR(tree.transform().up().y, 1.0f, 1e-1f);
}

TEST_F(EnvironmentEffectsTest, TheScrollerSlidesDownThroughItsSpanAndJumpsBack) {
  platform::SceneObject& decoration = scene().CreateObject("Clouds");
  decoration.transform().SetPosition({7, 20, 1});
  auto& scroller = decoration.AddComponent<driving::ParticlesScroller>();
  engine.RunFrames(1);
  // The start is taken from where the object was placed, x and y only; z is checked separately
  // below to stay at 1.
  EXPECT_EQ(scroller.startPos, glm::vec2(7, 20));
  float last = 0.0f;
  int jumps = 0;
  // At 5 units a second the 150 unit span from 170 down to 20 lasts 30 s, so 40 s holds one jump
  // and a second would need about 60 s.
  for (int i = 0; i < 60 * 40; ++i) {  // 40 s: 200 units down, one jump back
    engine.RunFrames(1);
    const glm::vec3 p = decoration.transform().position();
    // The lower end belongs to the span and the upper one does not. These are assertions so that a
    // scroller that has left its span stops the test at once rather than failing in each of the
    // remaining frames.
    ASSERT_GE(p.y, 20.0f);
    ASSERT_LT(p.y, 170.0f);
    EXPECT_EQ(p.x, 7.0f);
    EXPECT_EQ(p.z, 1.0f);
    // The first pass has no previous height: last is still 0, and any y in the span would be
    // counted as a jump.
    if (i > 0) {
      if (p.y > last)
        ++jumps;
      else
        EXPECT_NEAR(last - p.y, 5.0f / 60.0f, 1e-3f);
    }
    last = p.y;
  }
  EXPECT_EQ(jumps, 1);
}

}  // namespace

namespace {

TEST_F(EnvironmentEffectsTest, TheWeatherTimerAlternatesDryAndWetSpellsOfItsLengths) {
  auto& drops = scene().CreateObject("Rain").AddComponent<platform::render::ParticleSystem>();
  auto& rain = scene().CreateObject("Weather").AddComponent<driving::RainController>();
  rain.particleSystemRain = drops;
  // The timer sits on the same object as the rain controller and is also given it explicitly. No
  // camera is assigned here, so the spells have to change without one.
  auto& cycle = rain.object().AddComponent<driving::WeatherCycle>();
  cycle.rain = rain;
  cycle.dryMinSeconds = 2.0f, cycle.dryMaxSeconds = 4.0f;
  cycle.wetMinSeconds = 1.0f, cycle.wetMaxSeconds = 2.0f;
  engine.RunFrames(1);
  // The loop below flips its expectation from dry, so a wet start would put every later check out
  // of step.
  ASSERT_FALSE(rain.rain) << "a drive starts dry";
  bool wanted = false;
  for (int spell = 0; spell < 6; ++spell) {
    SCOPED_TRACE(spell);
    const float length = cycle.secondsToChange();
    // The time left is read a frame or two into the spell, so the lower bounds sit 0.1 s under the
    // configured minimum. The upper bounds need no slack, as the time left only shrinks.
    EXPECT_GE(length, wanted ? 0.9f : 1.9f);
    EXPECT_LE(length, wanted ? 2.0f : 4.0f);
    // The cast drops a part of a frame and the 2 carries the run past the change: 2.5 s gives 152
    // frames. The overshoot must stay well below the shortest spell, 1 s, or a second change could
    // slip in unseen.
    engine.RunFrames(static_cast<int>(length * 60.0f) + 2);
    wanted = !wanted;
    EXPECT_EQ(rain.rain, wanted);
    EXPECT_EQ(drops.emitting, wanted);
  }
}

}  // namespace
