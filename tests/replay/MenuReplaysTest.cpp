// The main menu's REPLAYS: the saved best parks listed best first (car, time, hits, date), a damaged
// file left out with its reason in the log, and PLAY opening the replay scene, whose EXIT comes back
// to the menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/Log.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplayScreen.h"
#include "support/GameFixture.h"

namespace {

// The running test's name is part of the path, so tests do not share saved replays. It needs a
// current test: outside one, current_test_info() is null.
std::filesystem::path DataDir() {
  return std::filesystem::temp_directory_path() /
         (std::string("curbside-menu-replays-test-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

platform::EngineConfig WithDataDir() {
  // Clears what an interrupted earlier run may have left, before the game first looks there.
  std::filesystem::remove_all(DataDir());
  platform::EngineConfig config = testsupport::TestEngineConfig();
  config.dataDir = DataDir();
  return config;
}

// Two seconds of car 5 rolling forward from a standstill at the city's middle.
replay::Replay Park(int hits, float seconds) {
  replay::Replay r;
  r.header.car = 5;
  r.header.hits = hits;
  r.header.seconds = seconds;
  // Seconds since 1970, at midnight UTC of the day the row texts show.
  r.header.date = 1798243200;
  platform::vehicle::VehicleState start;
  start.frame = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1.5f, 0};
  start.wheelSpin.assign(8, 0.0f);
  r.keyframes.push_back({0, start});
  // Always 120 steps, whatever the header's seconds say. The list takes its time from the header,
  // so this two-second drive can appear as 1:15.
  r.steps.assign(120, replay::QuantiseInputs({.throttle = 0.5f}));
  return r;
}

class MenuReplaysTest : public testsupport::GameTest {
 protected:
  MenuReplaysTest() : GameTest({}, WithDataDir()) { prefs().SetInt("isTutorialPopUpShown", 1); }
  // The test is still current here, so DataDir() names the folder the constructor used.
  ~MenuReplaysTest() override { std::filesystem::remove_all(DataDir()); }

  void OpenPanel() {
    Load("MainMenu");
    engine.RunFrames(25);
    Click("ReplaysButton");
    ASSERT_TRUE(Shown("ReplaysPanel"));
  }
};

TEST_F(MenuReplaysTest, ListsTheBestParksAndSkipsADamagedFile) {
  replay::ReplayLibrary library(DataDir() / "replays", engine.log());
  ASSERT_TRUE(library.Offer(Park(1, 31.4f)));
  // Offered second and slower, yet listed first: no hits beats a shorter time with one hit.
  ASSERT_TRUE(library.Offer(Park(0, 75.0f)));
  // Ends after eight letters, so reading fails as truncated; the file must cost its own row and no
  // other.
  std::ofstream(DataDir() / "replays" / "park-0.replay") << "CURBRPLY";
  // Starts before the menu loads, so it catches the line logged when the folder is read.
  platform::LogCapture capture(engine.log());

  OpenPanel();
  // 75 s reads 1:15, 31.4 s reads 0:31, and a single hit drops the plural.
  EXPECT_EQ(Label("ReplayRow1Text"), "AUDI Q7   1:15   0 HITS   2026-12-26");
  EXPECT_EQ(Label("ReplayRow2Text"), "AUDI Q7   0:31   1 HIT   2026-12-26");
  EXPECT_FALSE(Shown("ReplayRow3"));
  EXPECT_FALSE(Shown("ReplaysEmpty"));
  EXPECT_TRUE(capture.Contains("park-0.replay' skipped: truncated"));

  Click("ReplaysCloseButton");
  EXPECT_FALSE(Shown("ReplaysPanel"));
}

TEST_F(MenuReplaysTest, SaysSoWhenThereAreNone) {
  OpenPanel();
  EXPECT_TRUE(Shown("ReplaysEmpty"));
  EXPECT_FALSE(Shown("ReplayRow1"));
}

TEST_F(MenuReplaysTest, PlayOpensTheReplaySceneAndExitComesBackToTheMenu) {
  replay::ReplayLibrary library(DataDir() / "replays", engine.log());
  ASSERT_TRUE(library.Offer(Park(0, 20.0f)));
  OpenPanel();
  Click("ReplayRow1PlayButton");
  RunUntilScene("Replay", 1200);
  engine.RunFrames(2);
  auto* screen = Object("ReplayScreen").GetComponent<replay::ReplayScreen>();
  ASSERT_TRUE(screen->isOpen());
  EXPECT_TRUE(Shown("ReplayCanvas"));
  EXPECT_EQ(screen->player->stepCount(), 120);
  // The request sits in the persistent scene to outlive the change of scene; left there, it could
  // start the same replay again.
  EXPECT_EQ(engine.persistentScene().Find("ReplayRequest"), nullptr) << "the request is used up";
  engine.RunFrames(30);
  EXPECT_GT(screen->player->step(), 0) << "it plays";
  Click("ReplayExitButton");
  RunUntilScene("MainMenu", 1200);
}

}  // namespace

namespace {

TEST_F(MenuReplaysTest, AReplayGoneBeforeItPlaysLeavesANoticeWithTheWayBack) {
  replay::ReplayLibrary library(DataDir() / "replays", engine.log());
  ASSERT_TRUE(library.Offer(Park(0, 20.0f)));
  OpenPanel();
  // The row is already on screen when the folder goes, so PLAY asks for a file that no longer
  // exists.
  std::filesystem::remove_all(DataDir() / "replays");
  platform::LogCapture capture(engine.log());
  Click("ReplayRow1PlayButton");
  RunUntilScene("Replay", 1200);
  engine.RunFrames(2);
  EXPECT_TRUE(capture.Contains("cannot be opened"));
  EXPECT_TRUE(Shown("ReplayMissingCanvas"));
  EXPECT_FALSE(Shown("ReplayCanvas"));
  Click("ReplayMissingMenuButton");
  RunUntilScene("MainMenu", 1200);
}

}  // namespace
