/*
 * Moves animation clips through time in three ways and checks the positions, colours and callbacks
 * that come out. Some tests set a clip's time and sample it, some call Advance with chosen steps,
 * and the rest run whole engine frames. In each, clips are first added to an object's Animation
 * component, and a name then selects the clip to work on. The fixture installs the animation
 * system before a test adds its first component.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using namespace platform::anim;

class AnimationTest : public testsupport::EngineTest {
 protected:
  // The engine belongs to the base class, so it is already built when the system is installed into
  // it here.
  AnimationTest() : system(AnimationSystem::Install(engine)) {}
  Animation& Animated(platform::SceneObject& object) { return object.AddComponent<Animation>(); }
  AnimationSystem& system;
};

TEST_F(AnimationTest, CurvesSampledAtTimes) {
  auto& object = scene().CreateObject("Panel");
  auto& glow = scene().CreateObject("Glow", &object).AddComponent<platform::ui::Image>();
  Animation& anim = Animated(object);
  // The position track has no target name and moves the object itself, while the alpha track names
  // the child "Glow" and changes that child's image.
  anim.AddClip(AnimationClip("Show", 1.0f)
                   .Position({{0.0f, {0, 0, 0}}, {1.0f, {10, 20, 0}}})
                   .Alpha({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}}, Interp::Smooth, "Glow"));
  // Halfway between two keys the smooth curve meets the straight line: 0.25 lies midway from 0 to
  // 0.5 and gives alpha 0.5, and 0.75 gives (1 + 0.5) / 2 = 0.75. Time 3 lies past the end and
  // holds the last keys.
  struct Case {
    float t, x, y, alpha;
  } cases[] = {{0.0f, 0, 0, 0},          {0.25f, 2.5f, 5, 0.5f}, {0.5f, 5, 10, 1},
               {0.75f, 7.5f, 15, 0.75f}, {1.0f, 10, 20, 0.5f},   {3.0f, 10, 20, 0.5f}};
  for (const Case& c : cases) {
    anim.SetTime("Show", c.t);
    // Nothing is played here: the clip is enabled just for the one Sample call, at the time set
    // above.
    anim.SetClipEnabled("Show", true);
    anim.Sample();
    anim.SetClipEnabled("Show", false);
    EXPECT_NEAR(object.transform().localPosition().x, c.x, 1e-4f) << "t " << c.t;
    EXPECT_NEAR(object.transform().localPosition().y, c.y, 1e-4f) << "t " << c.t;
    EXPECT_NEAR(glow.color.a, c.alpha, 1e-4f) << "t " << c.t;
  }
}

TEST_F(AnimationTest, WrapModesMapTime) {
  auto& object = scene().CreateObject("Button");
  auto& rt = object.AddComponent<platform::ui::RectTransform>();
  Animation& anim = Animated(object);
  anim.AddClip(AnimationClip("Loop", 1.0f).Loop().AnchoredPosition({{0.0f, {0, 0}}, {1.0f, {100, 0}}}));
  anim.AddClip(AnimationClip("Bounce", 1.0f).PingPong().AnchoredPosition({{0.0f, {0, 0}}, {1.0f, {100, 0}}}));
  // A loop keeps the remainder, so 1.25 becomes 0.25 and x is 25. Ping-pong runs backwards on
  // every second pass, so 1.25 becomes 0.75 and x is 75, while 2.25 is on a forward pass again and
  // gives 25.
  struct Case {
    const char* clip;
    float t, x;
  } cases[] = {{"Loop", 1.25f, 25}, {"Loop", 2.5f, 50}, {"Bounce", 1.25f, 75}, {"Bounce", 2.25f, 25}};
  for (const Case& c : cases) {
    // Playing one clip stops the other, which matters because both drive the same
    // anchoredPosition.
    anim.Play(c.clip);
    anim.SetTime(c.clip, c.t);
    anim.Sample();
    EXPECT_NEAR(rt.anchoredPosition.x, c.x, 1e-3f) << c.clip << " t " << c.t;
  }
}

TEST_F(AnimationTest, EventsFireOncePerPassEvenWhenAFrameSkipsThem) {
  auto& object = scene().CreateObject("Text");
  Animation& anim = Animated(object);
  std::vector<int> fired;
  anim.AddClip(AnimationClip("Once", 1.0f)
                   .Event(0.0f, [&] { fired.push_back(0); })
                   .Event(0.5f, [&] { fired.push_back(5); })
                   .Event(1.0f, [&] { fired.push_back(10); }));
  anim.Play("Once");
  anim.Advance(0.1f, 0.1f);
  // An event at time 0 belongs to the first step, although the clip starts exactly on it.
  EXPECT_EQ(fired, (std::vector<int>{0}));
  anim.Advance(2.0f, 2.0f);  // jumps over 0.5 and the end
  EXPECT_EQ(fired, (std::vector<int>{0, 5, 10}));
  EXPECT_FALSE(anim.IsPlaying("Once"));
  anim.Advance(1.0f, 1.0f);
  EXPECT_EQ(fired.size(), 3u) << "a finished clip raises nothing";

  fired.clear();
  anim.AddClip(AnimationClip("Loop", 1.0f).Loop().Event(0.5f, [&] { fired.push_back(5); }));
  anim.Play("Loop");
  // 0.4 stops short of the event at 0.5, so nothing may fire yet.
  anim.Advance(0.4f, 0.4f);
  EXPECT_TRUE(fired.empty());
  anim.Advance(2.2f, 2.2f);  // 0.4 -> 2.6 passes 0.5, 1.5 and 2.5
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(AnimationTest, UnscaledClipRunsWhileTheGameIsPaused) {
  auto& a = scene().CreateObject("PausePanel");
  auto& b = scene().CreateObject("Car");
  Animation& menu = Animated(a);
  Animation& world = Animated(b);
  menu.AddClip(AnimationClip("Slide", 10.0f).Unscaled().Position({{0.0f, {0, 0, 0}}, {10.0f, {10, 0, 0}}}));
  world.AddClip(AnimationClip("Drive", 10.0f).Position({{0.0f, {0, 0, 0}}, {10.0f, {10, 0, 0}}}));
  menu.Play("Slide");
  world.Play("Drive");
  // With the time scale at 0, 60 frames are still one real second. The unscaled clip covers 10
  // units in 10 seconds, so it reaches 1, while the other gets no time at all and stays at exactly
  // 0.
  engine.time().SetTimeScale(0.0f);
  engine.RunFrames(60);
  EXPECT_NEAR(a.transform().localPosition().x, 1.0f, 1e-3f);
  EXPECT_EQ(b.transform().localPosition().x, 0.0f);
  engine.time().SetTimeScale(1.0f);
  engine.RunFrames(60);
  EXPECT_NEAR(b.transform().localPosition().x, 1.0f, 1e-3f);
}

TEST_F(AnimationTest, PlayStopAndUnknownNames) {
  auto& object = scene().CreateObject("Coin");
  Animation& anim = Animated(object);
  anim.AddClip(AnimationClip("A", 1.0f).Loop());
  anim.AddClip(AnimationClip("B", 1.0f).Loop());
  anim.Play("A");
  // 30 frames at 60 per second take the clip to 0.5 s, the time that must survive the second Play.
  engine.RunFrames(30);
  anim.Play("A");
  EXPECT_NEAR(anim.Time("A"), 0.5f, 1e-3f) << "playing again does not rewind";
  anim.Play("B");
  EXPECT_FALSE(anim.IsPlaying("A"));
  EXPECT_TRUE(anim.IsPlaying("B"));
  anim.Stop();
  EXPECT_FALSE(anim.isPlaying());

  // The capture has to exist before the failing Play, or the message would go by unseen.
  platform::LogCapture capture(engine.log());
  EXPECT_FALSE(anim.Play("YouDontHaveEnoughRubiesAnim"));
  EXPECT_TRUE(capture.Contains("No animation clip 'YouDontHaveEnoughRubiesAnim'"));
}

TEST_F(AnimationTest, EventMayDestroyTheAnimatedObject) {
  auto& object = scene().CreateObject("Popup");
  Animation& anim = Animated(object);
  int calls = 0;
  anim.AddClip(AnimationClip("Close", 0.2f)
                   .Event(0.1f,
                          [&] {
                            ++calls;
                            // The destroy comes from inside the clip's own event, while the
                            // component is still advancing. The object goes at the end of the
                            // frame, and the remaining frames must run without it.
                            scene().Destroy(object);
                          })
                   .Event(0.15f, [&] { ++calls; }));
  anim.Play("Close");
  engine.RunFrames(30);
  // The first event is certain to run, but the second may or may not follow it, so only a lower
  // bound is checked.
  EXPECT_GE(calls, 1);
  EXPECT_EQ(scene().Find("Popup"), nullptr);
}

}  // namespace
