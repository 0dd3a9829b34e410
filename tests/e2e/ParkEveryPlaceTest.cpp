// Every one of the 100 places takes the largest car: a bot stands the car at the place's route
// target facing the bay, drives in, stops, presses the handbrake button and gets paid; then the
// level-complete panel's continue button makes the detector ready for the next bay.

#include <gtest/gtest.h>

#include <string>

#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/CityFixture.h"

namespace {

using testsupport::CityTest;

// Each test instance starts one city and works through ten bays in it, one after another. The
// wallet, the detector and the manager's drawn bay therefore carry over from one place to the
// next, which is why the balances are read afresh each round and the detector must be ready again
// before the loop repeats. A failed ASSERT ends the instance, leaving the rest of its ten places
// undriven.
class ParkEveryPlace : public CityTest, public ::testing::WithParamInterface<int> {};

constexpr int kPlacesPerShard = 10;

TEST_P(ParkEveryPlace, DriveInStopHandbrakeAndGetPaid) {
  StartCity();
  // Places count from 1 and shards from 0: shard 3 drives places 31 to 40.
  const int first = GetParam() * kPlacesPerShard + 1;
  for (int n = first; n < first + kPlacesPerShard; ++n) {
    SCOPED_TRACE("place " + std::to_string(n));
    const content::city::Access& access = Layout().AccessTo(n);
    PutBayAt(n);
    const glm::vec2 target{access.targetWS.x, access.targetWS.z};
    const glm::vec2 bay{access.bayCentreWS.x, access.bayCentreWS.z};
    PutCar(target, testsupport::HeadingOf(bay - target));

    // The path begins at the car's current pose, so the car has to be put down first.
    bot->Follow(testsupport::IntoBay(Layout(), CarPose(), n), 14.0f);
    ASSERT_TRUE(DriveUntilDone(90.0f)) << "the bot did not reach the bay; it waited " << bot->waitedSeconds
                                       << " s for traffic, and stands at " << bot->CarCentre().x << ", "
                                       << bot->CarCentre().z;
    engine.RunFrames(40);  // come to rest
    const glm::vec2 offset = OffsetInBay(n);
    EXPECT_LT(std::abs(offset.x), 0.8f) << "along the bay";
    EXPECT_LT(std::abs(offset.y), 0.5f) << "across the bay";

    parking::RayScript& detector = Detector();
    ASSERT_EQ(detector.invokeRayFLint, 1) << "the car is in the bay's volume";
    ASSERT_TRUE(Object(std::string(state::kFingerPointingIconName)).activeInHierarchy())
        << "four wheels in: FL " << detector.xFL << " FR " << detector.xFR << " RL " << detector.xRL << " RR "
        << detector.xRR;

    // Read before the handbrake press, since that press pays out.
    const int money = prefs().GetInt(state::keys::MoneyAmount);
    const int rubies = prefs().GetInt(state::keys::RubiesAmount);
    Click(std::string(state::kHandbrakeButtonName));
    engine.RunFrames(2);
    EXPECT_TRUE(detector.allWheel);
    EXPECT_TRUE(Object(std::string(state::kLevelCompletePanelName)).activeInHierarchy());
    // Find passes over inactive objects, so null here means hidden; the same lookup succeeds again
    // after the continue button.
    EXPECT_EQ(engine.Find(std::string(state::kDrivingControlsCanvasName)), nullptr) << "controls hidden";
    EXPECT_EQ(Label(std::string(state::kCrashTextName)), "0/3");
    EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), money + 5000);
    EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), rubies + 1);
    const content::city::Place& drawn = Layout().PlaceAt(Manager().a);
    EXPECT_EQ(Manager().parkingSpot->transform().position(), drawn.bayWS) << "the bay moved to the drawn place";

    Click("LevelCompleteContinueButton");
    EXPECT_EQ(engine.Find(std::string(state::kLevelCompletePanelName)), nullptr);
    EXPECT_NE(engine.Find(std::string(state::kDrivingControlsCanvasName)), nullptr);
    EXPECT_FALSE(detector.allWheel) << "ready for the next bay";
    EXPECT_EQ(detector.b, 0);
    // The draw can land on the bay just parked in, where the car still stands with its wheels
    // inside; the wheel values must be zero only if the bay moved.
    if (drawn.bayWS != Layout().PlaceAt(n).bayWS) {
      EXPECT_EQ(detector.xFL + detector.xFR + detector.xRL + detector.xRR, 0.0f) << "next bay " << Manager().a;
    }
  }
}

// Integer division: 100 places make shards 0 to 9, and a count that is no multiple of ten would
// leave the last places out.
INSTANTIATE_TEST_SUITE_P(Places, ParkEveryPlace, ::testing::Range(0, content::city::kPlaceCount / kPlacesPerShard),
                         [](const ::testing::TestParamInfo<int>& shard) {
                           return "From" + std::to_string(shard.param * kPlacesPerShard + 1);
                         });

}  // namespace
