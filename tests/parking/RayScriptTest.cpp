/*
 * Moves a car and its wheel markers over a bay and checks when a wheel counts as in, when the
 * parking completes and what completion pays. Rays under the markers set the four wheel values,
 * the handbrake button sets b, and completion needs all four wheels and b at 1 on the same frame.
 * It then sets allWheel, which blocks a second payment until allWheelFalse re-arms the detector.
 * Tests call Build, StartDrive and DriveInto in that order, then run a frame after each change,
 * because the detector looks at wheels and handbrake once a frame.
 */
#include <gtest/gtest.h>

#include "parking/ParkingLayers.h"
#include "parking/ParkingSceneFixture.h"
#include "parking/RayScript.h"
#include "platform/render/LineRenderer.h"
#include "platform/vehicle/CarController.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace {

using platform::LogCapture;

class RayScriptTest : public testsupport::ParkingSceneTest {
 protected:
  // Judged by the panel the player sees, so that allWheel can be checked separately.
  bool Completed() const { return levelComplete->activeSelf(); }
  // Same order as Wheels(): front left, front right, rear left, rear right.
  static std::vector<float> AllIn() { return {1, 1, 1, 1}; }
};

TEST_F(RayScriptTest, ParkingWithTheHandbrakeOnPaysAndMovesEverythingOn) {
  // Stored before Build, so the detector finds these balances when it starts.
  prefs().SetInt(state::keys::MoneyAmount, 1000);
  prefs().SetInt(state::keys::RubiesAmount, 3);
  Build();
  StartDrive();
  // A fine taken during the drive: the reward lands on the stored balance, not on the one read at start.
  prefs().SetInt(state::keys::MoneyAmount, 700);
  crash->crashInt = 2;
  crash->ResetCrashTextForRayScript();
  // Build sets no layer, so start-up has moved the car here. The chassis spans y 0.1 to 0.4 right
  // under markers at 0.5, so the rays have to leave the car out to reach the bay.
  EXPECT_EQ(car->layer(), parking::kPlayerCarLayer);

  DriveInto();
  // Stays 1 while the car is in the bay's volume and goes back to 0 when it leaves.
  EXPECT_EQ(ray->invokeRayFLint, 1);
  EXPECT_EQ(Wheels(), AllIn()) << "the rays pass the car's own chassis and meet the bay";
  EXPECT_TRUE(ray->isHitDebug && ray->setter && ray->isHitDebugRR && ray->setterRR);
  EXPECT_TRUE(finger->activeSelf()) << "ready: the finger points at the handbrake";
  EXPECT_FALSE(Completed()) << "not without the handbrake";

  LogCapture capture(engine.log());
  // No place has this target, so a new draw shows whichever row comes up.
  routeTarget->transform().SetPosition({999.0f, 999.0f, 999.0f});
  PressHandbrake();
  EXPECT_EQ(ray->b, 1);
  EXPECT_TRUE(handbrakeControl->pressed);
  // The press changes b at once, but completion is only found when the detector runs in the next
  // frame.
  engine.RunFrames(1);

  EXPECT_TRUE(ray->allWheel);
  EXPECT_EQ(capture.Count("xFL&&xFR&&xRL&xRR.1!"), 1u);
  EXPECT_TRUE(Completed());
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_EQ(crash->crashInt, 0);
  EXPECT_EQ(crashLabel->text, "0/3");
  EXPECT_EQ(routeTarget->transform().position(), glm::vec3(static_cast<float>(manager->a), -4.0f, 0.0f))
      << "a new place was drawn";
  EXPECT_EQ(handbrakeButton->isPressedInt, 0);
  EXPECT_FALSE(handbrakeControl->pressed);
  EXPECT_EQ(buttonImage->color, glm::vec4(1.0f));
  EXPECT_FALSE(buttonAnim->IsPlaying("HandbrakePressed"));
  EXPECT_FALSE(finger->activeSelf());
  // 700 + 5000. Paying onto the 1000 read at start would give 6000 and wipe out the fine.
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 5700);
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 4);
  EXPECT_EQ(ray->moneyAmount, 5700);
  EXPECT_EQ(ray->rubiesAmount, 4);
  EXPECT_EQ(ray->b, 0);
  // Completion also brings the route guide's marker to the front left wheel.
  EXPECT_EQ(capsule->transform().position(), markers[0]->transform().position());
  EXPECT_EQ(Wheels(), AllIn()) << "completion leaves the wheels as they are";

  // The new bay lies under the car again, and the handbrake goes on again: still no second payment.
  PressHandbrake();
  // All wheels and b are at 1 again for ten frames; allWheel, still true, is what holds the
  // payment back.
  engine.RunFrames(10);
  EXPECT_EQ(capture.Count("xFL&&xFR&&xRL&xRR.1!"), 1u);
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 5700);

  // The level-complete panel's continue gives the controls back and re-arms the detector.
  levelComplete->SetActive(false);
  controls->SetActive(true);
  // b has to go to 0 together with the wheels. The car still stands on the bay, so all wheels are
  // in again one frame later, and a b left at 1 by the last press would pay at once.
  ray->allWheelFalse();
  EXPECT_EQ(capture.Count("allwheelFALSEEE"), 1u);
  EXPECT_EQ(ray->b, 0);
  EXPECT_FALSE(ray->allWheel);
  EXPECT_EQ(Wheels(), (std::vector<float>{0, 0, 0, 0}));
  EXPECT_FALSE(ray->isHitDebug || ray->setterFR || ray->isHitDebugRL || ray->setterRR);
  engine.RunFrames(1);
  EXPECT_EQ(Wheels(), AllIn());
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 5700) << "b was cleared with the wheels";
  PressHandbrake();
  engine.RunFrames(1);
  EXPECT_EQ(capture.Count("xFL&&xFR&&xRL&xRR.1!"), 2u);
  // 5700 + 5000: once re-armed, the same bay position pays again.
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 10700);
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 5);
}

TEST_F(RayScriptTest, OnlyAnotherSurfaceTakesAWheelOut) {
  Build();
  StartDrive();
  DriveInto();
  ASSERT_EQ(Wheels(), AllIn());
  ASSERT_TRUE(finger->activeSelf());

  struct Step {
    const char* what;
    float frontRightX;
    float expectFR;
    bool fingerShown;
  };
  // Each step starts from the wheel state the one before left. A ray that meets nothing changes
  // nothing, so the same drop leaves the wheel out in the second step and in in the fourth. The
  // bay marking reaches to x 1.6 and the road to 30, which puts 3 on the road and 45 past its
  // edge.
  const Step steps[] = {
      {"front right on the road: out, and the finger goes", kOnRoadX, 0.0f, false},
      {"over a drop, seeing nothing: stays out", kOverNothingX, 0.0f, false},
      {"back on the bay: in, the finger is back on that frame", 0.8f, 1.0f, true},
      {"over a drop again: stays in", kOverNothingX, 1.0f, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    MoveWheelTo(1, step.frontRightX);
    engine.RunFrames(1);
    EXPECT_EQ(ray->xFR, step.expectFR);
    EXPECT_EQ(ray->isHitDebugFR, step.expectFR == 1.0f);
    EXPECT_EQ(ray->setterFR, step.expectFR == 1.0f);
    // The product is 1 only if all three are 1.
    EXPECT_EQ(ray->xFL * ray->xRL * ray->xRR, 1.0f) << "the other wheels stay in";
    EXPECT_EQ(finger->activeSelf(), step.fingerShown);
  }
}

TEST_F(RayScriptTest, HandbrakeFirstCompletesOnTheFrameTheLastWheelArrives) {
  Build();
  StartDrive();
  // Moved before the car drives in; otherwise the first frame would already count this wheel as
  // in.
  MoveWheelTo(3, kOnRoadX);
  DriveInto();
  PressHandbrake();
  // b is 1 and three wheels are in, so only the rear right one is missing.
  engine.RunFrames(5);
  EXPECT_FALSE(Completed());
  EXPECT_FALSE(finger->activeSelf());
  MoveWheelTo(3, 0.8f);
  // No second press: the handbrake set earlier still counts when the last wheel arrives.
  engine.RunFrames(1);
  EXPECT_TRUE(Completed());
  EXPECT_TRUE(ray->allWheel);
}

TEST_F(RayScriptTest, HandbrakeOnThenOffNeverCompletes) {
  Build();
  StartDrive();
  MoveWheelTo(3, kOnRoadX);
  DriveInto();
  PressHandbrake();
  engine.RunFrames(1);
  // The second press takes b from 1 back to 0, so the wheel arriving later finds the handbrake
  // off.
  PressHandbrake();
  engine.RunFrames(1);
  EXPECT_EQ(ray->b, 0);
  EXPECT_FALSE(handbrakeControl->pressed);
  MoveWheelTo(3, 0.8f);
  engine.RunFrames(5);
  EXPECT_FALSE(Completed());
  EXPECT_TRUE(finger->activeSelf()) << "ready, waiting for the handbrake";
  // Twice within one frame, with every wheel in: the test between the presses never ran.
  PressHandbrake();
  // b goes 0, 1, 0 before the detector runs again, so it never sees the 1 although all wheels are
  // in.
  PressHandbrake();
  engine.RunFrames(5);
  EXPECT_EQ(ray->b, 0);
  EXPECT_FALSE(Completed());
}

TEST_F(RayScriptTest, RaysOnlyInsideTheBayVolumeAtMostEightAFrame) {
  Build();
  StartDrive();
  EXPECT_EQ(RayCastsThisFrame(), 0) << "outside the bay nothing is cast";

  // Something else entering the volume does not wake the detector.
  auto& crate = scene().CreateObject("Crate");
  // The volume reaches to z 6 and the car's chassis only to 2.1, so the crate is inside without
  // touching the car.
  crate.transform().SetPosition({0.0f, 0.0f, 5.0f});  // in the volume, clear of where the car will stand
  crate.AddComponent<platform::physics::BoxCollider>();
  crate.AddComponent<platform::physics::Rigidbody>().useGravity = false;
  engine.RunFrames(2);
  EXPECT_EQ(ray->invokeRayFLint, 0);

  DriveInto();
  // Each wheel gets a leave cast every frame, and a wheel that is out gets an entry cast before
  // it.
  EXPECT_EQ(RayCastsThisFrame(), 8) << "four entry casts and four leave casts";
  engine.RunFrames(1);
  EXPECT_EQ(RayCastsThisFrame(), 4) << "wheels already in skip their entry cast";
  MoveWheelTo(0, kOnRoadX);
  engine.RunFrames(1);
  // The wheel still counted as in when the entry casts were made, so its leave cast takes it out
  // without a fifth ray. From the next frame on it costs 4 + 1.
  EXPECT_EQ(RayCastsThisFrame(), 4);
  engine.RunFrames(1);
  EXPECT_EQ(RayCastsThisFrame(), 5) << "the wheel that is out casts its entry ray again";

  // Leaving keeps the flags; no casts out there.
  DriveInto(OutsideWS());
  EXPECT_EQ(ray->invokeRayFLint, 0);
  EXPECT_EQ(RayCastsThisFrame(), 0);
  // The front left wheel stays out and the others stay in, just as they were when the car left.
  EXPECT_EQ(Wheels(), (std::vector<float>{0, 1, 1, 1}));
  engine.RunFrames(3);
  EXPECT_EQ(RayCastsThisFrame(), 0);

  // Coming back with a wheel on the road: the first frame's leave casts clear it.
  MoveWheelTo(0, -0.8f);
  MoveWheelTo(2, -kOnRoadX);
  DriveInto();
  EXPECT_EQ(ray->invokeRayFLint, 1);
  // The entry cast brings the front left wheel in, while the rear left, kept in from before, is
  // cleared by its leave cast in the same frame. A stale flag can't complete the parking.
  EXPECT_EQ(Wheels(), (std::vector<float>{1, 1, 0, 1}));
  EXPECT_LE(RayCastsThisFrame(), 8);
}

TEST_F(RayScriptTest, WithoutARouteMarkerCompletionStillPays) {
  Build({.routeGuideMarker = false});
  StartDrive();
  DriveInto();
  PressHandbrake();
  engine.RunFrames(1);
  EXPECT_TRUE(Completed());
  // No balance was stored, so the payment counts from 0.
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 5000);
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 1);
  EXPECT_EQ(ray->b, 0);
}

TEST_F(RayScriptTest, ABrokenSceneNeverPaysHalfACompletion) {
  Build();
  StartDrive();
  // Destroyed only after start-up, so the loss comes to light at the moment of completion.
  scene().Destroy(*levelComplete);
  DriveInto();
  LogCapture capture(engine.log());
  PressHandbrake();
  engine.RunFrames(3);
  // What completion needs is checked before anything is changed: no money, no hidden controls and
  // no allWheel, which would block a later attempt.
  EXPECT_FALSE(ray->allWheel);
  EXPECT_EQ(ray->b, 1) << "the handbrake stays on, so the task completes once the scene is whole";
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 0);
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_EQ(capture.Lines().size(), 1u) << "said once, not every frame";
}

TEST_F(RayScriptTest, WheelOperationsMoveTheThreeValuesTogether) {
  Build();
  StartDrive();
  using Op = void (parking::RayScript::*)();
  // Pointers to members let one loop run the same checks on all four wheels; a row pairs the two
  // operations with the three values they set.
  struct Case {
    Op in, out;
    bool parking::RayScript::*hit;
    bool parking::RayScript::*setter;
    float parking::RayScript::*x;
  };
  const Case cases[] = {
      {&parking::RayScript::isHitter, &parking::RayScript::isHitter0, &parking::RayScript::isHitDebug,
       &parking::RayScript::setter, &parking::RayScript::xFL},
      {&parking::RayScript::isHitterFR, &parking::RayScript::isHitterFR0, &parking::RayScript::isHitDebugFR,
       &parking::RayScript::setterFR, &parking::RayScript::xFR},
      {&parking::RayScript::isHitterRL, &parking::RayScript::isHitterRL0, &parking::RayScript::isHitDebugRL,
       &parking::RayScript::setterRL, &parking::RayScript::xRL},
      {&parking::RayScript::isHitterRR, &parking::RayScript::isHitterRR0, &parking::RayScript::isHitDebugRR,
       &parking::RayScript::setterRR, &parking::RayScript::xRR},
  };
  for (const Case& c : cases) {
    (ray->*c.in)();
    EXPECT_TRUE(ray->*c.hit && ray->*c.setter && ray->*c.x == 1.0f);
  }
  ray->b = 1;
  ray->allWheelResponse();
  ray->ResetEverything();
  for (const Case& c : cases) {
    // Only the two flags are cleared; the wheel values, b and allWheel come through
    // ResetEverything unchanged.
    EXPECT_FALSE(ray->*c.hit || ray->*c.setter);
    EXPECT_EQ(ray->*c.x, 1.0f) << "ResetEverything keeps the wheel values";
  }
  EXPECT_EQ(ray->b, 1);
  EXPECT_TRUE(ray->allWheel);
  for (const Case& c : cases) {
    (ray->*c.in)();
    (ray->*c.out)();
    // Setting the wheel first makes sure the out operation has something to clear in all three
    // values.
    EXPECT_FALSE(ray->*c.hit || ray->*c.setter || ray->*c.x != 0.0f);
  }
  // BrakeInteger: 1 becomes 0, anything else goes up by one.
  for (auto [from, to] : {std::pair{0, 1}, {1, 0}, {2, 3}, {-1, 0}}) {
    ray->b = from;
    ray->BrakeInteger();
    EXPECT_EQ(ray->b, to) << from;
  }
}

TEST_F(RayScriptTest, HandbrakeButtonAlternatesAndStartsReleased) {
  Build();
  engine.RunFrames(1);
  // 0.9 is the x scale of the clip's first key, so the clip is applied once although it is not
  // playing.
  EXPECT_FLOAT_EQ(handbrakeButton->object().transform().localScale().x, 0.9f) << "first frame sampled at start";
  EXPECT_FALSE(buttonAnim->IsPlaying("HandbrakePressed"));
  StartDrive();

  struct Press {
    bool framesBetween;
    bool pressed;
  };
  // Presses alternate whether the counter had a frame to settle or not.
  const Press presses[] = {{true, true}, {true, false}, {true, true}, {false, false}, {false, false}};
  for (const Press& p : presses) {
    handbrakeButton->HandBrakeActivation();
    EXPECT_EQ(handbrakeControl->pressed, p.pressed);
    EXPECT_EQ(buttonImage->color, p.pressed ? glm::vec4(1, 0, 0, 1) : glm::vec4(1));
    EXPECT_EQ(buttonAnim->IsPlaying("HandbrakePressed"), p.pressed);
    if (!p.pressed) {
      // Releasing also rewinds the clip, so the button isn't left at a size from the middle of the
      // pulse.
      EXPECT_EQ(buttonAnim->Time("HandbrakePressed"), 0.0f);
    }
    if (p.framesBetween) engine.RunFrames(1);
  }
  engine.RunFrames(1);
  EXPECT_EQ(handbrakeButton->isPressedInt, 0);

  handbrakeButton->HandBrakeActivation();
  ASSERT_TRUE(handbrakeControl->pressed);
  handbrakeButton->StopHandbrakeButtonAnimation();
  // One call undoes the whole press: the counter, the control, the animation and the colour.
  EXPECT_EQ(handbrakeButton->isPressedInt, 0);
  EXPECT_FALSE(handbrakeControl->pressed);
  EXPECT_FALSE(buttonAnim->IsPlaying("HandbrakePressed"));
  EXPECT_EQ(buttonImage->color, glm::vec4(1));

  // The pointer holds the car controller's handbrake while it is down.
  auto& controller = car->AddComponent<platform::vehicle::CarController>();
  // The detector keeps the car object, found before the controller was added, and still reaches
  // the controller in the calls below.
  ASSERT_EQ(ray->carControllerObject.get(), car) << "found by its tag after the start-up wait";
  ray->HandBrakePointerDown();
  EXPECT_EQ(controller.handbrakeInput, 1.0f);
  ray->HandBrakePointerUP();
  EXPECT_EQ(controller.handbrakeInput, 0.0f);
}

TEST_F(RayScriptTest, DiagnosticLinesOnlyWhenAskedAndOnlyInTheBay) {
  Build();
  ray->drawDebugRays = true;
  StartDrive();
  // Counts active children only, so lines that are switched off don't count. All four wheels'
  // lines hang under the front left marker.
  auto lines = [&] {
    int shown = 0;
    for (platform::Transform* child : markers[0]->transform().children())
      if (child->object().activeSelf() && child->object().GetComponent<platform::render::LineRenderer>()) ++shown;
    return shown;
  };
  EXPECT_EQ(lines(), 0);
  DriveInto();
  EXPECT_EQ(lines(), 4);
  // The same count as without lines, so drawing reuses the results of the detector's own rays.
  EXPECT_EQ(RayCastsThisFrame(), 8) << "drawing adds no casts";
  EXPECT_EQ(Wheels(), AllIn()) << "the lines are no colliders";
  ray->drawDebugRays = false;
  engine.RunFrames(1);
  // Switching the option off takes effect within one frame, with the car still in the bay.
  EXPECT_EQ(lines(), 0);
}

}  // namespace
