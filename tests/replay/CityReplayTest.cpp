// A real park in the city played back from the level-complete panel: the replay car ends where the
// car was parked, the controls pause, speed up, scrub and exit back to the panel, and the whole
// replay pays nothing, counts nothing and writes no saved key.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayScreen.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/CityFixture.h"

namespace {

using testsupport::CityTest;

class CityReplayTest : public CityTest {
 protected:
  // Without traffic, no other moving car can block the bot's path or add to the hit count compared
  // later.
  CityReplayTest() : CityTest(NoTraffic()) {}

  // Drives into the first bay the game drew and pulls the handbrake: the level-complete panel opens.
  void ParkInFirstBay() {
    const int n = Manager().a;
    // Two stretches, street to target and target into the bay, built from the same n so that they
    // join.
    std::vector<glm::vec2> path = testsupport::StreetToTarget(Layout(), CarPose(), n);
    testsupport::Append(path, testsupport::FromTargetIntoBay(Layout(), n, CarPose().headingDeg));
    bot->Follow(path, 40.0f);
    ASSERT_TRUE(DriveUntilDone(400.0f)) << "did not reach the bay: " << Where();
    engine.RunFrames(40);
    Click(std::string(state::kHandbrakeButtonName));
    engine.RunFrames(2);
    ASSERT_TRUE(Shown(state::kLevelCompletePanelName));
  }

  // Reads each key as int, string and float together, so a write shows up whichever type the key
  // holds.
  std::map<std::string, std::string> SavedValues() {
    std::map<std::string, std::string> out;
    for (const std::string& key : state::AllKeys())
      out[key] = std::to_string(prefs().GetInt(key)) + "|" + prefs().GetString(key) + "|" +
                 std::to_string(prefs().GetFloat(key));
    return out;
  }

  replay::ReplayScreen& Screen() { return *Object("ReplayScreen").GetComponent<replay::ReplayScreen>(); }
  replay::ReplayPlayer& Player() { return *Screen().player; }
};

TEST_F(CityReplayTest, PlaysTheParkBackToTheBayAndLeavesTheGameAsItWas) {
  StartCity();
  ParkInFirstBay();
  const glm::vec3 parkedWS = car->transform().position();
  // Taken once the level-complete panel is open, so whatever the park wrote until then belongs to
  // the baseline.
  const auto saved = SavedValues();
  const int hits = Crashes().crashInt;

  Click("LevelCompleteReplayButton");
  ASSERT_TRUE(Screen().isOpen());
  EXPECT_TRUE(Shown("ReplayCanvas"));
  EXPECT_FALSE(Shown(state::kLevelCompletePanelName)) << "the panel steps aside";
  EXPECT_FALSE(car->activeInHierarchy()) << "the parked car steps aside";
  EXPECT_LE(Player().stepCount(), replay::kMaxSteps);

  Click("ReplayPauseButton");
  const int pausedAt = Player().step();
  engine.RunFrames(30);
  EXPECT_EQ(Player().step(), pausedAt) << "paused";
  EXPECT_EQ(Screen().pauseLabel->text, "PLAY");

  // Nothing has undone the pause, so the replay can finish only if this click also sets it going.
  // The frame limit is enough at one step a frame, since the recording holds at most kMaxSteps.
  Click("ReplayFastButton");
  ASSERT_TRUE(engine.RunUntil([&] { return Player().finished(); }, replay::kMaxSteps));
  const glm::vec3 replayedWS = Player().transform().position();
  EXPECT_LT(glm::distance(replayedWS, parkedWS), 0.05f) << "the replay car parks where the car did";

  Screen().ScrubTo(0.25f);
  EXPECT_NEAR(Player().progress(), 0.25f, 0.01f);
  auto& keys = backends.input->scripted();
  keys.KeyDown(platform::input::Key::Space);
  // The key is held across one frame, so the screen updates once with it down.
  engine.RunFrames(1);
  keys.KeyUp(platform::input::Key::Space);
  EXPECT_TRUE(Player().paused) << "Space pauses";
  Screen().ScrubTo(1.0f);
  // Exact equality, unlike the 5 cm allowed against the live car: both positions come from
  // simulating the same recorded steps, so rounding must agree too.
  EXPECT_EQ(Player().transform().position(), replayedWS) << "scrubbing re-simulates the same drive";

  Click("ReplayExitButton");
  EXPECT_FALSE(Screen().isOpen());
  EXPECT_FALSE(Shown("ReplayCanvas"));
  EXPECT_TRUE(Shown(state::kLevelCompletePanelName)) << "back to the panel";
  EXPECT_TRUE(car->activeInHierarchy());
  // Thirty frames for a late write or payout to show before the comparison.
  engine.RunFrames(30);
  EXPECT_EQ(SavedValues(), saved) << "no saved key written: nothing paid, counted or fined";
  EXPECT_EQ(Crashes().crashInt, hits);
  EXPECT_LT(glm::distance(car->transform().position(), parkedWS), 0.05f) << "the parked car is back in the bay";

  // Leaving must not use the replay up: the panel still offers it.
  Click("LevelCompleteReplayButton");
  ASSERT_TRUE(Screen().isOpen()) << "the same park plays again";
  keys.KeyDown(platform::input::Key::Escape);
  engine.RunFrames(1);
  keys.KeyUp(platform::input::Key::Escape);
  EXPECT_FALSE(Screen().isOpen()) << "Escape leaves the replay";
  // Two more frames, so a pause panel opened late by the same key press would be caught.
  engine.RunFrames(2);
  EXPECT_TRUE(Shown(state::kLevelCompletePanelName));
  EXPECT_FALSE(Shown(state::kPausePanelName)) << "and does not pause the game as well";
}

}  // namespace
