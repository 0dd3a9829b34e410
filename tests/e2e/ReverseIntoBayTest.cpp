// One drive as a player does it, on the keys alone: the car stands a few metres out from a bay facing
// away from it; the gear lever goes to Drive, a little gas and the brake, then two steps down to
// Reverse where the back-up view shows; the gas backs the car into the bay with the wheels lighting
// on the indicator, the brake stops it on the bay's centre, the lever goes to Park and the handbrake
// finishes the task.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "driving/GearLever.h"
#include "driving/WheelIndicator.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/CarController.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/CityFixture.h"

namespace {

using platform::input::Key;
using testsupport::CityTest;

std::string Name(std::string_view v) { return std::string(v); }

class ReverseIntoBay : public CityTest {
 protected:
  static constexpr int kPlace = 1;
  static constexpr float kStartOut = 7.0f;  // car centre to bay centre (m)

  platform::input::ScriptedInput& Keys() { return backends.input->scripted(); }
  void Tap(Key key) {
    Keys().TapKey(key);
    engine.RunFrames(1);
  }
  platform::vehicle::CarController& Controller() { return *car->GetComponent<platform::vehicle::CarController>(); }
  platform::SceneObject* Inactive(const std::string& name) { return engine.activeScene().FindIncludingInactive(name); }
  float Speed() { return bot->SpeedKmh(); }

  // Where the car is, for failure messages.
  std::string Where() {
    const glm::vec2 off = OffsetInBay(kPlace);
    std::ostringstream s;
    s << "car " << off.x << " m along the bay, " << off.y << " m across, heading " << CarPose().headingDeg << ", "
      << Speed() << " km/h, gear " << Controller().gearLetter();
    return s.str();
  }

  // Holds S until the car stands still (at most `seconds`).
  bool BrakeToAStop(float seconds) {
    Keys().KeyDown(Key::S);
    const bool stopped = engine.RunUntil([&] { return std::abs(Speed()) < 0.05f; }, static_cast<int>(seconds * 60));
    engine.RunFrames(10);
    Keys().KeyUp(Key::S);
    engine.RunFrames(1);
    return stopped;
  }
};

TEST_F(ReverseIntoBay, DriveOnTheLeverThenBackInParkAndHandbrake) {
  StartCity();
  platform::LogCapture log(engine.log());
  const content::city::Access& access = Layout().AccessTo(kPlace);
  PutBayAt(kPlace);
  const glm::vec2 bay{access.bayCentreWS.x, access.bayCentreWS.z};
  PutCar(bay - access.entryDirection * kStartOut, testsupport::HeadingOf(-access.entryDirection));
  platform::vehicle::CarController& controller = Controller();
  auto& lever = *Object("GearLever").GetComponent<driving::GearLever>();
  auto& wheels = *Inactive("WheelIndicator")->GetComponent<driving::WheelIndicator>();
  auto& camera = *Inactive("BACKUPCamera")->GetComponent<platform::render::Camera>();
  const int money = prefs().GetInt(state::keys::MoneyAmount);
  const int rubies = prefs().GetInt(state::keys::RubiesAmount);

  // The automatic box holds the car: the lever shows P. One step up is Drive.
  ASSERT_EQ(controller.gearLetter(), 'P') << Where();
  ASSERT_EQ(lever.gearDirection, driving::GearLever::kPark);
  Tap(Key::E);
  ASSERT_EQ(controller.gearLetter(), 'D') << Where();
  EXPECT_TRUE(controller.semiAutomaticGear) << "the move took the lever over";

  // A little gas forward, away from the bay, then the brake.
  {
    SCOPED_TRACE("forward in Drive");
    const float startAlong = OffsetInBay(kPlace).x;
    Keys().KeyDown(Key::W);
    engine.RunFrames(30);
    Keys().KeyUp(Key::W);
    EXPECT_GT(Speed(), 1.0f) << Where();
    ASSERT_TRUE(BrakeToAStop(5.0f)) << Where();
    EXPECT_LT(OffsetInBay(kPlace).x, startAlong - 0.3f) << "moved forward, away from the bay: " << Where();
    EXPECT_FALSE(Shown("BackUpCameraView"));
  }

  // Two steps down: Park, then Reverse with the back-up view drawing into its picture.
  Tap(Key::Q);
  EXPECT_EQ(controller.gearLetter(), 'P');
  Tap(Key::Q);
  ASSERT_EQ(controller.gearLetter(), 'R') << Where();
  EXPECT_TRUE(Shown("BackUpCameraView"));
  EXPECT_TRUE(camera.enabled() && camera.object().activeInHierarchy());
  ASSERT_TRUE(camera.targetTexture);
  EXPECT_EQ(camera.targetTexture, Inactive("BackUpCameraImage")->GetComponent<platform::ui::Image>()->renderTexture);

  // Back in on the gas at walking pace, the wheel keys correcting the offset across the bay; the
  // brake once the centre reaches the bay's.
  {
    SCOPED_TRACE("reversing in");
    constexpr int kNever = 1 << 30;
    std::array<int, driving::WheelIndicator::kWheelCount> litAt;
    litAt.fill(kNever);
    bool reached = false, gas = false;
    float steerKey = 0.0f;
    for (int frame = 0; frame < 60 * 30 && !reached; ++frame) {
      const glm::vec2 off = OffsetInBay(kPlace);
      if (off.x > -0.25f) {
        reached = true;
        break;
      }
      if (const bool want = std::abs(Speed()) < 4.0f; want != gas) {
        if (want)
          Keys().KeyDown(Key::W);
        else
          Keys().KeyUp(Key::W);
        gas = want;
      }
      // Reversing, a wheel turned towards a side swings the rear that way: steer against the offset.
      const float want = off.y > 0.08f ? 1.0f : off.y < -0.08f ? -1.0f : 0.0f;
      if (want != steerKey) {
        if (steerKey != 0.0f) Keys().KeyUp(steerKey > 0.0f ? Key::D : Key::A);
        if (want != 0.0f) Keys().KeyDown(want > 0.0f ? Key::D : Key::A);
        steerKey = want;
      }
      engine.RunFrames(1);
      ASSERT_GT(OffsetInBay(kPlace).x, off.x - 0.05f) << "the gas in Reverse backs the car up: " << Where();
      for (int w = 0; w < driving::WheelIndicator::kWheelCount; ++w)
        if (wheels.lit(w) && litAt[w] == kNever) litAt[w] = frame;
    }
    Keys().KeyUp(Key::W);
    if (steerKey != 0.0f) Keys().KeyUp(steerKey > 0.0f ? Key::D : Key::A);
    ASSERT_TRUE(reached) << Where();
    ASSERT_TRUE(BrakeToAStop(3.0f)) << Where();
    const glm::vec2 off = OffsetInBay(kPlace);
    EXPECT_LT(std::abs(off.x), 0.8f) << Where();
    EXPECT_LT(std::abs(off.y), 0.5f) << Where();
    using W = driving::WheelIndicator;
    for (int w = 0; w < W::kWheelCount; ++w) EXPECT_NE(litAt[w], kNever) << "wheel " << w << " lit; " << Where();
    EXPECT_LE(std::max(litAt[W::kRearLeft], litAt[W::kRearRight]),
              std::min(litAt[W::kFrontLeft], litAt[W::kFrontRight]))
        << "backing in, the rear wheels enter first";
  }

  // One step up is Park: neutral, the view hidden, and the car stays where it stopped.
  Tap(Key::E);
  EXPECT_EQ(controller.gearLetter(), 'P');
  EXPECT_TRUE(controller.neutralGear);
  EXPECT_FALSE(Shown("BackUpCameraView"));
  EXPECT_FALSE(camera.object().activeSelf());
  const glm::vec2 parked = CarPose().xz;
  engine.RunFrames(60);
  EXPECT_LT(glm::distance(CarPose().xz, parked), 0.05f) << Where();
  ASSERT_TRUE(Object(Name(state::kFingerPointingIconName)).activeInHierarchy()) << "four wheels in; " << Where();
  EXPECT_EQ(Crashes().crashInt, 0);

  // The handbrake key finishes the task.
  Tap(Key::Space);
  engine.RunFrames(2);
  EXPECT_TRUE(Object(Name(state::kLevelCompletePanelName)).activeInHierarchy());
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), money + 5000);
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), rubies + 1);
  EXPECT_EQ(Label(Name(state::kCrashTextName)), "0/3");
  EXPECT_EQ(log.Count("Collided with"), 0) << "no counted hit";
}

}  // namespace
