/*
 * Checks how the tutorial's wheel detector, its step panels and the handbrake together decide that
 * the car is parked, and what is then paid. The tests build the scene, start the tutorial, put the
 * car in the bay and press the handbrake, then run frames, since completion comes in a frame after
 * the press and not in the press itself. Saved balances are set before the scene is built, and a
 * LogCapture counts only what is logged after it is made.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/log/Log.h"
#include "state/SavedKeys.h"
#include "tutorial/TutorialFixture.h"

namespace {

using platform::LogCapture;

class RayFLTutorialTest : public testsupport::TutorialSceneTest {
 protected:
  bool Completed() const { return levelComplete->activeSelf(); }
  // One entry per wheel, 1 for in the bay and 0 for out, to compare with Wheels().
  static std::vector<float> AllIn() { return {1, 1, 1, 1}; }
};

TEST_F(RayFLTutorialTest, TheBayStandsAtItsPlaceOnceAndForAll) {
  Build();
  StartTutorial();
  const glm::vec3 bayWS = bay->transform().position();
  EXPECT_EQ(bayWS, glm::vec3(831.76f, -3.62f, 255.8f));
  EXPECT_EQ(routeTarget->transform().position(), glm::vec3(767.9f, -4.0f, 290.3f));
  EXPECT_EQ(manager->player.get(), car) << "the car is found by its tag";
  // 2108 degrees is five full turns plus 308. A quaternion and its negative are the same rotation,
  // hence the absolute value of the dot product: 1 means equal whichever sign comes out.
  const glm::quat turned = platform::Transform::EulerRotation({-90.0f, 0.0f, 2108.0f});
  EXPECT_NEAR(glm::abs(glm::dot(bay->transform().rotation(), turned)), 1.0f, 1e-5f);

  DriveIntoBay();
  steps->Step2();
  steps->Step3();
  steps->Step4();
  engine.RunFrames(2);
  PressHandbrake();
  engine.RunFrames(5);
  // Asserted first, because the position checks below would prove nothing if the tutorial had not
  // completed.
  ASSERT_TRUE(Completed());
  EXPECT_EQ(bay->transform().position(), bayWS) << "completion does not move the bay";
  EXPECT_EQ(routeTarget->transform().position(), glm::vec3(767.9f, -4.0f, 290.3f));
}

TEST_F(RayFLTutorialTest, ParkingThroughTheStepsPaysFiveThousandAndFiveRubies) {
  prefs().SetInt(state::keys::MoneyAmount, 1000);
  prefs().SetInt(state::keys::RubiesAmount, 3);
  Build();
  StartTutorial();
  // A count other than zero, so that a reset on completion would show at the end.
  crash->crashInt = 2;
  StepTo(4);
  ASSERT_EQ(steps->stepInt, 4);

  // Made before the car enters the bay, so each wheel's single line falls inside the capture.
  LogCapture capture(engine.log());
  DriveIntoBay();
  EXPECT_EQ(Wheels(), AllIn()) << "no trigger volume gates the test: the rays run every frame";
  for (const char* line : {"SETTERTRUEEEEEEEEEE", "SETTERTRUEEEEEEEEEEFRRR", "REARLEFTRRRR", "rightttrr"})
    EXPECT_EQ(capture.Count(line), 1u) << line;
  EXPECT_EQ(steps->stepInt, 5);
  EXPECT_EQ(PanelsShown(), "00001") << "the handbrake step";
  EXPECT_TRUE(finger->activeSelf());
  EXPECT_FALSE(Completed()) << "not without the handbrake";
  engine.RunFrames(3);
  EXPECT_EQ(capture.Count("SETTERTRUEEEEEEEEEE"), 1u) << "a wheel already in is not cast for, nor logged, again";

  PressHandbrake();
  // The press alone sets b to 1; allWheel and the reward follow in the next frame.
  EXPECT_EQ(ray->b, 1);
  EXPECT_TRUE(handbrakeControl->pressed);
  engine.RunFrames(1);
  EXPECT_TRUE(ray->allWheel);
  EXPECT_EQ(capture.Count("xFL&&xFR&&xRL&xRR.1!"), 1u);
  EXPECT_TRUE(Completed());
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_EQ(handbrakeButton->isPressedInt, 0);
  EXPECT_FALSE(handbrakeControl->pressed);
  EXPECT_FALSE(finger->activeSelf());
  EXPECT_EQ(PanelsShown(), "00000");
  EXPECT_EQ(steps->stepInt, 5);
  // 1000 + 5000 = 6000 and 3 + 5 = 8; the detector's own copies must agree with the saved
  // balances.
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 6000);
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 8);
  EXPECT_EQ(ray->moneyAmount, 6000);
  EXPECT_EQ(ray->rubiesAmount, 8);
  EXPECT_EQ(ray->b, 0);
  EXPECT_EQ(crash->crashInt, 2) << "the tutorial leaves the crash counter alone";

  // Still standing in the bay with the handbrake on again: a completed tutorial stays completed.
  PressHandbrake();
  PressHandbrake();
  PressHandbrake();
  engine.RunFrames(10);
  // A second completion would log this line again and raise the money from 6000 to 11000.
  EXPECT_EQ(capture.Count("xFL&&xFR&&xRL&xRR.1!"), 1u);
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 6000);

  ray->allWheelFalse();
  EXPECT_EQ(capture.Count("allwheelFALSEEE"), 1u);
  EXPECT_FALSE(ray->allWheel);
  EXPECT_EQ(ray->b, 0);
}

TEST_F(RayFLTutorialTest, ReachingTheBayEarlyShowsNoHandbrakePanelButStillCompletes) {
  Build();
  StartTutorial();
  steps->Step2();  // the engine runs; the gear slider was never dragged
  DriveIntoBay();
  // Parking moves the step on to 5 from step 4, as in the test above, but not from step 2; payment
  // does not depend on the step.
  EXPECT_EQ(steps->stepInt, 2);
  EXPECT_EQ(PanelsShown(), "01000") << "no handbrake panel before the drive step";
  EXPECT_TRUE(finger->activeSelf()) << "the finger still points at the handbrake";

  PressHandbrake();
  engine.RunFrames(1);
  EXPECT_TRUE(Completed());
  EXPECT_EQ(PanelsShown(), "00000");
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 5000);
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 5);
}

TEST_F(RayFLTutorialTest, HandbrakeOnThenOffOrLeavingTheBayNeverCompletes) {
  Build();
  StartTutorial();
  StepTo(4);
  // Two presses cancel out and leave b at 0, so the car then enters the bay with the handbrake
  // off.
  PressHandbrake();
  PressHandbrake();
  EXPECT_EQ(ray->b, 0);
  DriveIntoBay();
  engine.RunFrames(5);
  EXPECT_FALSE(Completed());

  // Back out on the road: every wheel out, and the finger goes.
  car->transform().SetPosition(OutsideWS());
  // One frame is enough to clear all four wheels: before completion, being in the bay is not
  // remembered once the car has left.
  engine.RunFrames(1);
  EXPECT_EQ(Wheels(), (std::vector<float>{0, 0, 0, 0}));
  EXPECT_FALSE(finger->activeSelf());
  // The opposite half of the condition: handbrake on, but no wheel in.
  PressHandbrake();
  engine.RunFrames(5);
  EXPECT_FALSE(Completed());
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 0);
}

TEST_F(RayFLTutorialTest, TheRewardSaturatesAtTheLimitOfTheBalances) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Both balances sit closer to the limit than the reward is large: 10 short against 5000, and 1
  // short against 5. A plain 32-bit sum would overflow, so the expected result is the limit
  // itself.
  prefs().SetInt(state::keys::MoneyAmount, kMax - 10);
  prefs().SetInt(state::keys::RubiesAmount, kMax - 1);
  Build();
  StartTutorial();
  DriveIntoBay();
  PressHandbrake();
  engine.RunFrames(1);
  ASSERT_TRUE(Completed());
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), kMax);
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), kMax);
}

TEST_F(RayFLTutorialTest, ABrokenSceneSaysWhatIsMissingAndPaysNothing) {
  Build();
  // Cleared after Build has wired the scene and before the tutorial starts, with the capture
  // already listening at the start.
  ray->tutorialUIManager = {};
  LogCapture capture(engine.log());
  StartTutorial();
  DriveIntoBay();
  PressHandbrake();
  engine.RunFrames(3);
  EXPECT_TRUE(capture.Contains("no TutorialUIManager to move to the handbrake step"));
  EXPECT_TRUE(capture.Contains("the tutorial cannot complete"));
  EXPECT_FALSE(Completed());
  // The failed completion must leave no trace: allWheel stays false and the money stays at 0, even
  // with the car in the bay and the handbrake pressed.
  EXPECT_FALSE(ray->allWheel);
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 0);
}

}  // namespace
