// The railway crossing's controller, its sensor and its end-of-sequence event on a small crossing of
// their own: seven animated objects with clips of the crossing's names, a sensor volume and movers
// that drive into it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parking/TrainLights.h"
#include "parking/TrainLightsAnimationStop.h"
#include "parking/TrainSensor.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace {

using platform::SceneObject;
using platform::anim::Animation;
using platform::anim::AnimationClip;
using platform::anim::Interp;
using platform::physics::BoxCollider;

// Lamp scales, fully hidden or full size. The lamp clips step between them with constant
// interpolation and never blend, so the tests can compare a lamp's scale with these values
// exactly.
constexpr float kOff = 0.0f, kOn = 1.0f;
// Length in seconds of the train and barrier clips. The train's x curve ends at this same number,
// so its x in metres equals the seconds played: 2 s in, it stands at x = 2.
constexpr float kSequence = 4.0f;

// A mover entering the sensor volume makes the sensor start the clips through the TrainLights on
// the controller object. The event at the end of the train's clip then goes through
// TrainLightsAnimationStop to stop the four lights. Tests only move bodies and run frames; none
// starts a clip directly.
class TrainCrossingTest : public testsupport::EngineTest {
 protected:
  TrainCrossingTest() {
    platform::physics::PhysicsSystem::Install(engine);
    platform::anim::AnimationSystem::Install(engine);
    platform::Scene& s = scene();
    auto authoring = s.BeginAuthoring();
    controller = &s.CreateObject("TrainCrossing");
    lights = &controller->AddComponent<parking::TrainLights>();

    // The train moves 1 m/s along x for the whole sequence and stops the lights at its end.
    SceneObject& trainObj = s.CreateObject("Train");
    train = &trainObj.AddComponent<Animation>();
    auto& stop = trainObj.AddComponent<parking::TrainLightsAnimationStop>();
    stop.trainController = *controller;
    train->AddClip(AnimationClip("TrainAnimation", kSequence)
                       .Curve(platform::anim::Property::LocalPositionX, {{0.0f, 0.0f}, {kSequence, kSequence}})
                       .Event(kSequence, [receiver = platform::Ref<parking::TrainLightsAnimationStop>(stop)] {
                         // The clip keeps this callback, so it holds a Ref and checks it before
                         // calling, rather than assuming the component is still there.
                         if (receiver) receiver->TriggerEvent();
                       }));
    barrier1 = Boom("TrainBarrier1", "TrainBarrierAnim");
    barrier2 = Boom("TrainBarrier2", "TrainBarrierAnim2");
    // Each light flashes its lamp through a 0.6 s loop, dark on its first frame; the sequence ends
    // with the lamps lit (4 s is 0.4 s into a loop), so a stop that did not show the first frame shows.
    for (int i = 0; i < 4; ++i) {
      SceneObject& post = s.CreateObject("Light" + std::to_string(i + 1));
      SceneObject& lamp = s.CreateObject("Lamp", &post);
      lamp.transform().SetLocalScale(glm::vec3(kOff));
      lamp_.push_back(&lamp);
      auto& a = post.AddComponent<Animation>();
      // Lights 1 and 3 get the first clip name, 2 and 4 the second, and the first test expects
      // that pairing. At 4 s, six loops have taken 3.6 s; the remaining 0.4 s falls between the
      // keys at 0.02 and 0.5, where the lamp is lit.
      a.AddClip(AnimationClip(i % 2 == 0 ? "TrainCrossingLight1" : "TrainCrossingLight2", 0.6f)
                    .Loop()
                    .Scale({{0.0f, glm::vec3(kOff)}, {0.02f, glm::vec3(kOn)}, {0.5f, glm::vec3(kOff)}},
                           Interp::Constant, "Lamp"));
      light_.push_back(&a);
    }
    lights->train = *train;
    lights->trainBarrier1 = *barrier1;
    lights->trainBarrier2 = *barrier2;
    lights->trainLight1 = *light_[0];
    lights->trainLight2 = *light_[1];
    lights->trainLight3 = *light_[2];
    lights->trainLight4 = *light_[3];

    SceneObject& sensorObj = s.CreateObject("TrainSensor");
    auto& volume = sensorObj.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    // Centred on the origin, the volume spans z -10 to 10, so a mover waiting at z -40 is well
    // clear of it.
    volume.size = {14.0f, 3.0f, 20.0f};
    sensorObj.AddComponent<parking::TrainSensor>().trainController = *controller;
  }

  // The boom turns from -85 to 0 degrees in the first second, holds until 3 s and is back at -85
  // at 4 s. The clip name is a parameter because the two barriers play differently named clips.
  Animation* Boom(const char* name, const char* clip) {
    auto& a = scene().CreateObject(name).AddComponent<Animation>();
    a.AddClip(
        AnimationClip(clip, kSequence).Turn(0, {{0.0f, -85.0f}, {1.0f, 0.0f}, {3.0f, 0.0f}, {kSequence, -85.0f}}));
    return &a;
  }
  // An empty tag leaves the object with its default one. The two frames run while the body is
  // still outside, so a later move to the origin is a real entry into the volume.
  SceneObject& Mover(const std::string& tag) {
    SceneObject& o = scene().CreateObject("Mover");
    if (!tag.empty()) o.SetTag(tag);
    o.transform().SetPosition({0.0f, 0.0f, -40.0f});
    o.AddComponent<BoxCollider>().size = {1.8f, 1.4f, 4.2f};
    o.AddComponent<platform::physics::Rigidbody>().useGravity = false;
    engine.RunFrames(2);
    return o;
  }
  // The body is placed in the middle of the volume in one step. The two frames let physics report
  // the entry, and they count towards the sequence's time.
  void DriveIn(SceneObject& o) {
    o.transform().SetPosition({0.0f, 0.0f, 0.0f});
    engine.RunFrames(2);
  }
  void DriveOut(SceneObject& o) {
    o.transform().SetPosition({0.0f, 0.0f, -40.0f});
    engine.RunFrames(2);
  }
  std::vector<Animation*> All() const {
    return {train, barrier1, barrier2, light_[0], light_[1], light_[2], light_[3]};
  }
  bool AnyPlaying() const {
    for (Animation* a : All())
      if (a->isPlaying()) return true;
    return false;
  }
  float TrainX() const { return train->object().transform().localPosition().x; }
  float LampScale(int i) const { return lamp_[static_cast<std::size_t>(i)]->transform().localScale().x; }

  SceneObject* controller = nullptr;
  parking::TrainLights* lights = nullptr;
  Animation* train = nullptr;
  Animation* barrier1 = nullptr;
  Animation* barrier2 = nullptr;
  // Both vectors run in step: lamp_[i] is the child that light_[i] animates.
  std::vector<Animation*> light_;
  std::vector<SceneObject*> lamp_;
};

TEST_F(TrainCrossingTest, ThePlayersCarSetsOffAllSevenClips) {
  DriveIn(Mover("Player2"));
  EXPECT_TRUE(train->IsPlaying("TrainAnimation"));
  EXPECT_TRUE(barrier1->IsPlaying("TrainBarrierAnim"));
  EXPECT_TRUE(barrier2->IsPlaying("TrainBarrierAnim2"));
  EXPECT_TRUE(light_[0]->IsPlaying("TrainCrossingLight1"));
  EXPECT_TRUE(light_[1]->IsPlaying("TrainCrossingLight2"));
  EXPECT_TRUE(light_[2]->IsPlaying("TrainCrossingLight1"));
  EXPECT_TRUE(light_[3]->IsPlaying("TrainCrossingLight2"));
}

TEST_F(TrainCrossingTest, OtherCollidersSetNothingOff) {
  // "Player" is in the list because it differs from the car's "Player2" only by its ending; a
  // looser match on the tag would fail here.
  for (const char* tag : {"Traffic", "Obstacle", "Player", ""}) {
    SCOPED_TRACE(tag);
    SceneObject& other = Mover(tag);
    DriveIn(other);
    EXPECT_FALSE(AnyPlaying());
    // Empties the volume, so the next mover's entry is tested by itself.
    DriveOut(other);
  }
}

TEST_F(TrainCrossingTest, ASecondEntryMidSequenceLeavesTheTrainWhereItIs) {
  SceneObject& car = Mover("Player2");
  DriveIn(car);
  engine.RunFrames(120);  // 2 s in: the train halfway
  DriveOut(car);
  const float before = TrainX();
  DriveIn(car);
  EXPECT_GE(TrainX(), before) << "the train went on, it did not jump back";
  // Frames since the first entry began: 2 + 120 + 2 + 2 = 126, or 2.1 s. The tolerance of 0.05 s
  // is three frames, while a restarted clip would read close to 0.
  EXPECT_NEAR(train->Time("TrainAnimation"), 2.0f + 6.0f / 60.0f, 0.05f);
}

TEST_F(TrainCrossingTest, TheEndEventLeavesTheLightsDarkAndTheRestRunning) {
  // The lights get clips of their own that run past the train's, and the barriers run longer too,
  // so the stop must be the end event and must leave the barriers alone.
  for (Animation* b : {barrier1, barrier2}) {
    const std::string clip = b == barrier1 ? "TrainBarrierAnim" : "TrainBarrierAnim2";
    // Reusing the name makes the crossing play this 6 s clip, which still has 2 s to run when the
    // train's ends at 4 s.
    b->AddClip(AnimationClip(clip, kSequence + 2.0f).Turn(0, {{0.0f, -85.0f}, {1.0f, 0.0f}}));
  }
  DriveIn(Mover("Player2"));
  // Some lamps are lit while the sequence runs.
  bool sawLit = false;
  for (int f = 0; f < 30; ++f) {
    engine.RunFrames(1);
    for (int i = 0; i < 4; ++i) sawLit = sawLit || LampScale(i) == kOn;
  }
  EXPECT_TRUE(sawLit);
  // The limit of 600 frames is 10 s at 60 frames a second, ample for a 4 s clip.
  engine.RunUntil([&] { return !train->IsPlaying("TrainAnimation"); }, 60 * 10);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    // The light clips loop and would not end by themselves, so one that is no longer playing must
    // have been stopped.
    EXPECT_FALSE(light_[static_cast<std::size_t>(i)]->isPlaying());
    EXPECT_EQ(LampScale(i), kOff) << "the first frame shows the lamp dark";
  }
  EXPECT_TRUE(barrier1->IsPlaying("TrainBarrierAnim"));
  EXPECT_TRUE(barrier2->IsPlaying("TrainBarrierAnim2"));
  EXPECT_NEAR(TrainX(), kSequence, 1e-3f) << "the train holds its last pose";
  // 40 frames are about 0.67 s. A lamp still flashing would then be lit, whether its loop had gone
  // on from 0.4 s (now at 0.47 s) or restarted (now at 0.07 s).
  engine.RunFrames(40);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(LampScale(i), kOff) << "no longer flashing, light " << i + 1;
}

TEST_F(TrainCrossingTest, ASensorWithoutAControllerSaysSoAndDoesNothing) {
  // Capturing starts before the sensor exists, so the message is caught whenever the sensor logs
  // it.
  platform::LogCapture capture(engine.log());
  SceneObject& sensorObj = scene().CreateObject("StraySensor");
  // This volume spans z 90 to 110, far from the fixture's working sensor, which would otherwise
  // start the clips itself.
  sensorObj.transform().SetPosition({0.0f, 0.0f, 100.0f});
  auto& volume = sensorObj.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.size = {14.0f, 3.0f, 20.0f};
  // Pointed at the train instead of the controller.
  sensorObj.AddComponent<parking::TrainSensor>().trainController = train->object();
  SceneObject& car = Mover("Player2");
  car.transform().SetPosition({0.0f, 0.0f, 100.0f});
  engine.RunFrames(2);
  EXPECT_FALSE(AnyPlaying());
  // The reference is set but its object has no TrainLights, so this covers a failed component
  // lookup, not an empty reference.
  EXPECT_TRUE(capture.Contains("no TrainLights"));
}

}  // namespace
