// The rewarded videos from the game's side: what each finished placement pays and shows, that
// skipped, failed and unknown videos pay nothing, the start-up with the store's identifier, and one
// whole round with the desktop service (a skipped video, the cool-down, a watched one).

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "menus/AdManager.h"
#include "platform/log/Log.h"
#include "platform/services/LocalAdService.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"

namespace {

using platform::SceneObject;
using platform::services::ShowResult;
namespace keys = state::keys;

// A service the test drives by hand: always ready, and it reports what the test tells it to.
class ScriptedAdService : public platform::services::AdService {
 public:
  // Copies the identifier into a string, so a test can still read it after the caller's view has
  // gone.
  void Initialize(std::string_view id, bool test) override {
    gameId = id;
    testMode = test;
  }
  bool IsReady(std::string_view) const override { return ready; }
  // Only records the placement. No video ends by itself here, so a result reaches the listeners
  // only when a test calls Finish, and a Show need not come before it.
  void Show(std::string_view placement) override { shown.emplace_back(placement); }
  void Finish(std::string_view placement, ShowResult result) { NotifyFinish(placement, result); }

  std::string gameId;
  bool testMode = false;
  // One answer for every placement, since IsReady ignores its argument.
  bool ready = true;
  std::vector<std::string> shown;
};

// Each test builds its own manager through Build or Scripted, except the start-up test, which has
// to set the identifiers before the first frame runs.
class AdManagerTest : public testsupport::EngineTest {
 protected:
  // The order matters: the service goes into the engine's modules and the panels and hook are
  // wired before the single frame, because the manager registers as a listener during that frame.
  // Both panels start hidden, so an active panel later proves that a reward showed it.
  void Build(std::unique_ptr<platform::services::AdService> service) {
    engine.modules().services = std::move(service);
    manager = &scene().CreateObject("AdManager").AddComponent<menus::AdManager>();
    bonusPanel = &scene().CreateObject("WatchedAdBonusUI");
    doublePanel = &scene().CreateObject("AdBonusUI");
    bonusPanel->SetActive(false);
    doublePanel->SetActive(false);
    manager->watchedAdBonusUI = bonusPanel;
    manager->adBonusUI = doublePanel;
    manager->testDriveButton = [this] { ++testDriveSteps; };
    engine.RunFrames(1);  // Start: registers and initialises
  }
  // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the object
  // where it is, so the reference stays good for as long as the modules hold this service.
  ScriptedAdService& Scripted() {
    auto service = std::make_unique<ScriptedAdService>();
    ScriptedAdService& ref = *service;
    Build(std::move(service));
    return ref;
  }
  void SetBalances(std::int32_t money, std::int32_t rubies) {
    prefs().SetInt(keys::MoneyAmount, money);
    prefs().SetInt(keys::RubiesAmount, rubies);
  }
  // Reads the saved value afresh on each call. With nothing stored yet it gives 0, which the tests
  // that skip SetBalances rely on.
  std::int32_t Money() { return prefs().GetInt(keys::MoneyAmount); }
  std::int32_t Rubies() { return prefs().GetInt(keys::RubiesAmount); }

  menus::AdManager* manager = nullptr;
  SceneObject* bonusPanel = nullptr;
  SceneObject* doublePanel = nullptr;
  int testDriveSteps = 0;
};

// Runs a whole life of the manager twice, once per store, and sets both identifiers each time so
// that picking the wrong one would show.
TEST_F(AdManagerTest, StartsTheServiceWithTheTargetStoresIdentifier) {
  for (bool playStore : {true, false}) {
    SCOPED_TRACE(playStore);
    auto service = std::make_unique<ScriptedAdService>();
    ScriptedAdService& ads = *service;
    // In the second round this replaces the first service, whose manager has by then been
    // destroyed and has unregistered.
    engine.modules().services = std::move(service);
    auto& m = scene().CreateObject("AdManager").AddComponent<menus::AdManager>();
    m.playStoreID = "play-id";
    m.appStoreID = "apple-id";
    m.isTargetPlayStore = playStore;
    m.isTestAd = true;
    engine.RunFrames(1);
    EXPECT_EQ(ads.gameId, playStore ? "play-id" : "apple-id");
    EXPECT_TRUE(ads.testMode);
    EXPECT_EQ(ads.listenerCount(), 1u);
    // The listener count is read after one more frame, while the modules still own this service,
    // so the reference is still valid.
    scene().Destroy(m.object());
    engine.RunFrames(1);
    EXPECT_EQ(ads.listenerCount(), 0u) << "unregisters when destroyed";
  }
}

TEST_F(AdManagerTest, PlayButtonsShowTheirPlacementOnlyWhenReady) {
  ScriptedAdService& ads = Scripted();
  manager->PlayRewardedVideoAd();
  manager->PlayRewardedVideoAdTestDrive();
  manager->PlayRewardedVideoAdDoubleUP();
  EXPECT_EQ(ads.shown, (std::vector<std::string>{"rewardedVideo", "rewardedVideoTestDrive", "rewardedVideoDoubleUP"}));
  // The fourth press must leave the three earlier records as they are.
  ads.ready = false;
  manager->PlayRewardedVideoAd();
  EXPECT_EQ(ads.shown.size(), 3u);
}

// All rows run against one manager, so each row first restores the state that an earlier one may
// have changed.
TEST_F(AdManagerTest, WhatEachFinishedVideoPays) {
  struct Case {
    const char* placement;
    ShowResult result;
    // Amounts on top of the starting 1000 money and 2 rubies: a finished "rewardedVideo" ends at
    // 4500 and 3.
    std::int32_t money, rubies;  // added
    bool bonusShown, doubleShown;
    int testDriveSteps;
    const char* logLine;  // empty: none of the three
  };
  const Case cases[] = {
      {"rewardedVideo", ShowResult::Finished, 3500, 1, true, false, 0, "rewardedvideoad"},
      {"rewardedVideoDoubleUP", ShowResult::Finished, 5000, 1, false, true, 0, "rewardedVideoDoubleUP"},
      {"rewardedVideoTestDrive", ShowResult::Finished, 0, 0, false, false, 1, "rewardedVideoTestDrive"},
      {"rewardedVideo", ShowResult::Skipped, 0, 0, false, false, 0, ""},
      {"rewardedVideoDoubleUP", ShowResult::Skipped, 0, 0, false, false, 0, ""},
      {"rewardedVideoTestDrive", ShowResult::Failed, 0, 0, false, false, 0, ""},
      {"rewardedvideo", ShowResult::Finished, 0, 0, false, false, 0, ""},  // names match exactly
      {"", ShowResult::Finished, 0, 0, false, false, 0, ""},
  };
  ScriptedAdService& ads = Scripted();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.placement) + " " + std::to_string(static_cast<int>(c.result)));
    // Without this reset the bonus panel shown by the first row would still be active in the
    // second, which expects it hidden.
    bonusPanel->SetActive(false);
    doublePanel->SetActive(false);
    testDriveSteps = 0;
    SetBalances(1000, 2);
    // A new capture for each row, so the counts below cover only this row's Finish.
    platform::LogCapture capture(engine.log());
    ads.Finish(c.placement, c.result);
    EXPECT_EQ(Money(), 1000 + c.money);
    EXPECT_EQ(Rubies(), 2 + c.rubies);
    EXPECT_EQ(bonusPanel->activeSelf(), c.bonusShown);
    EXPECT_EQ(doublePanel->activeSelf(), c.doubleShown);
    EXPECT_EQ(testDriveSteps, c.testDriveSteps);
    // The comparison is by text, not by pointer. An empty logLine equals none of the three, so
    // each of them must then be logged zero times.
    for (const char* line : {"rewardedvideoad", "rewardedVideoDoubleUP", "rewardedVideoTestDrive"})
      EXPECT_EQ(capture.Count(line), std::string_view(line) == c.logLine ? 1u : 0u) << line;
  }
}

// The first video takes 10000 to 13500. The stored amount is then set to 200, so the second gives
// 3700; a total remembered by the manager would have given 17000. The rubies are left alone and go
// 4, 5, 6.
TEST_F(AdManagerTest, BonusAddsToTheBalanceAsStoredNowAndSaturates) {
  ScriptedAdService& ads = Scripted();
  SetBalances(10000, 4);
  ads.Finish("rewardedVideo", ShowResult::Finished);
  prefs().SetInt(keys::MoneyAmount, 200);  // a purchase or fine meanwhile
  ads.Finish("rewardedVideo", ShowResult::Finished);
  EXPECT_EQ(Money(), 3700);
  EXPECT_EQ(Rubies(), 6);

  // Adding 5000 to a value 10 below the maximum would overflow, and so would one more ruby on the
  // maximum, so both must stop at the limit.
  SetBalances(std::numeric_limits<std::int32_t>::max() - 10, std::numeric_limits<std::int32_t>::max());
  ads.Finish("rewardedVideoDoubleUP", ShowResult::Finished);
  EXPECT_EQ(Money(), std::numeric_limits<std::int32_t>::max()) << "no wrap into debt";
  EXPECT_EQ(Rubies(), std::numeric_limits<std::int32_t>::max());
}

// The references are cleared after start-up, so the manager starts fully wired and meets the gaps
// only when a video finishes.
TEST_F(AdManagerTest, MissingPanelOrTestDriveHookIsLoggedAndTheBonusStillPaid) {
  ScriptedAdService& ads = Scripted();
  manager->watchedAdBonusUI.Reset();
  manager->testDriveButton = nullptr;
  platform::LogCapture capture(engine.log());
  ads.Finish("rewardedVideo", ShowResult::Finished);
  ads.Finish("rewardedVideoTestDrive", ShowResult::Finished);
  EXPECT_EQ(Money(), 3500);
  EXPECT_TRUE(capture.Contains("watchedAdBonusUI is not set"));
  EXPECT_TRUE(capture.Contains("no test-drive manager"));
}

// Time passes only through RunFrames, counted here at 60 frames a second, so the service's waits
// are crossed without real waiting.
TEST_F(AdManagerTest, WithTheDesktopServiceASkippedVideoPaysNothingAndAWatchedOnePays) {
  auto service = std::make_unique<platform::services::LocalAdService>(engine.log());
  auto& ads = *service;
  Build(std::move(service));
  EXPECT_TRUE(ads.initialized());
  manager->PlayRewardedVideoAdDoubleUP();
  EXPECT_FALSE(ads.showing()) << "not ready during the first two seconds";
  engine.RunFrames(2 * 60);
  manager->PlayRewardedVideoAdDoubleUP();
  ASSERT_TRUE(ads.showing());
  // Six seconds into the video the skip is accepted. It must end the video without any reward.
  engine.RunFrames(6 * 60);
  ASSERT_TRUE(ads.Skip());
  EXPECT_EQ(Money(), 0);
  EXPECT_FALSE(doublePanel->activeSelf());

  engine.RunFrames(21 * 60);  // the cool-down
  manager->PlayRewardedVideoAd();
  ASSERT_TRUE(ads.showing());
  // One frame more than fifteen seconds. Nothing calls Skip this time, so the video ends by itself
  // and counts as watched.
  engine.RunFrames(15 * 60 + 1);
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(Money(), 3500);
  EXPECT_EQ(Rubies(), 1);
  EXPECT_TRUE(bonusPanel->activeSelf());
}

}  // namespace
