// The desktop rewarded-video service on a headless engine of fixed 1/60 s frames: the ready delay,
// a video's run and its card, skipping, the cool-down, a show that cannot run, and listeners.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/LocalAdService.h"
#include "support/EngineFixture.h"

namespace {

using platform::services::AdCard;
using platform::services::LocalAdService;
using platform::services::ShowResult;

// Each callback becomes one string, so a test can check the order and the arguments of the calls
// with a single vector comparison.
struct Recorder : platform::services::AdListener {
  std::vector<std::string> events;
  void OnAdReady() override { events.push_back("ready"); }
  void OnAdError(std::string_view) override { events.push_back("error"); }
  void OnAdStart(std::string_view p) override { events.push_back("start " + std::string(p)); }
  void OnAdFinish(std::string_view p, ShowResult r) override {
    // The result is written as its number, so the expected strings depend on the enum's values: in
    // these tests 2 ends a video that ran out, 1 a skipped one and 0 a show that could not run.
    events.push_back("finish " + std::string(p) + " " + std::to_string(static_cast<int>(r)));
  }
};

class LocalAdServiceTest : public testsupport::EngineTest {
 protected:
  // The engine's modules own the service. The raw pointer has to be taken before the move, which
  // leaves the local unique_ptr null.
  LocalAdServiceTest() {
    auto service = std::make_unique<LocalAdService>(engine.log());
    ads = service.get();
    engine.modules().services = std::move(service);
    ads->AddListener(recorder);
    ads->presenter = [this](const AdCard& card) { cards.push_back(card); };
  }
  // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
  // does not lose one: 1.9 s is 114 frames and 0.2 s is 12.
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  LocalAdService* ads = nullptr;
  Recorder recorder;
  // Holds every card presented, in order, so back() is what the player would see now.
  std::vector<AdCard> cards;
};

TEST_F(LocalAdServiceTest, ReadyTwoSecondsAfterInitializeOnRealTimeAndNotBefore) {
  // Five seconds is well past the two-second delay, which shows that the delay counts from
  // Initialize and not from the engine's start.
  RunSeconds(5);
  EXPECT_FALSE(ads->IsReady("rewardedVideo")) << "never initialised";
  ads->Initialize("game", true);
  EXPECT_TRUE(ads->testMode());
  engine.time().SetTimeScale(0.0f);  // a paused game does not hold the service back
  // The checks sit at 1.9 s and 2.1 s, a tenth of a second either side of the delay, so one frame
  // more or less cannot decide them.
  RunSeconds(1.9);
  EXPECT_FALSE(ads->IsReady("rewardedVideo"));
  EXPECT_TRUE(recorder.events.empty());
  RunSeconds(0.2);
  EXPECT_TRUE(ads->IsReady("rewardedVideo"));
  EXPECT_EQ(recorder.events, std::vector<std::string>{"ready"});
}

TEST_F(LocalAdServiceTest, AVideoRunsFifteenSecondsThenFinishesAndCoolsDown) {
  ads->Initialize("game", false);
  RunSeconds(2);
  // Drops the "ready" event, so the counts below cover this video alone.
  recorder.events.clear();
  ads->Show("rewardedVideoDoubleUP");
  // No frame has run since Show, so the start is reported from inside the call, and the card still
  // has the full 15 s.
  EXPECT_EQ(recorder.events, std::vector<std::string>{"start rewardedVideoDoubleUP"});
  EXPECT_FALSE(ads->IsReady("rewardedVideo")) << "one video at a time";
  ASSERT_FALSE(cards.empty());
  EXPECT_TRUE(cards.back().showing);
  EXPECT_DOUBLE_EQ(cards.back().secondsLeft, 15.0);
  EXPECT_FALSE(cards.back().canSkip);

  engine.time().SetTimeScale(0.0f);
  RunSeconds(10);
  // The tolerance is a little over one frame of 1/60 s, about 0.0167 s.
  EXPECT_NEAR(cards.back().secondsLeft, 5.0, 0.02);
  EXPECT_TRUE(cards.back().canSkip);
  RunSeconds(4.9);
  EXPECT_EQ(recorder.events.size(), 1u) << "still running";
  RunSeconds(0.2);
  EXPECT_EQ(recorder.events.back(), "finish rewardedVideoDoubleUP 2");
  EXPECT_FALSE(cards.back().showing) << "the card closes";
  EXPECT_EQ(recorder.events.size(), 2u);

  // The cool-down: 20 s before the next video, then ready once more.
  RunSeconds(19.8);
  // The video ended at 15 s and the last check was at 15.1 s, so the cool-down stands near 19.9 s
  // here and near 20.2 s after the next run.
  EXPECT_FALSE(ads->IsReady("rewardedVideo"));
  RunSeconds(0.3);
  EXPECT_TRUE(ads->IsReady("rewardedVideo"));
  EXPECT_EQ(recorder.events.back(), "ready");
}

TEST_F(LocalAdServiceTest, SkipWorksOnlyAfterFiveSeconds) {
  EXPECT_FALSE(ads->Skip()) << "nothing runs";
  ads->Initialize("game", false);
  RunSeconds(2);
  ads->Show("rewardedVideo");
  RunSeconds(4.9);
  // A refused skip returns false and leaves the video running; at 5.1 s the same call ends it at
  // once, without waiting for a frame.
  EXPECT_FALSE(ads->Skip());
  EXPECT_TRUE(ads->showing());
  RunSeconds(0.2);
  EXPECT_TRUE(ads->Skip());
  EXPECT_FALSE(ads->showing());
  EXPECT_EQ(recorder.events.back(), "finish rewardedVideo 1");
  EXPECT_FALSE(cards.back().showing);
  EXPECT_FALSE(ads->IsReady("rewardedVideo")) << "a skipped video cools down too";
  RunSeconds(30);
  EXPECT_EQ(recorder.events.back(), "ready") << "no second finish for the skipped video";
}

TEST_F(LocalAdServiceTest, ShowThatCannotRunReportsAnErrorAndAFailedFinish) {
  struct Case {
    const char* why;
    bool initialize;
  };
  for (const Case c : {Case{"uninitialised", false}, Case{"before the ready delay", true}}) {
    SCOPED_TRACE(c.why);
    // A fresh service per case keeps the fixture's events out. No frame runs between Initialize
    // and Show, so the second case is still inside the ready delay.
    LocalAdService service(engine.log());
    Recorder r;
    service.AddListener(r);
    if (c.initialize) service.Initialize("game", false);
    service.Show("rewardedVideo");
    EXPECT_EQ(r.events, (std::vector<std::string>{"error", "finish rewardedVideo 0"}));
    EXPECT_FALSE(service.showing());
  }
  // During another video, and an empty game identifier (never ready).
  ads->Initialize("game", false);
  RunSeconds(2);
  ads->Show("rewardedVideo");
  recorder.events.clear();
  ads->Show("rewardedVideoTestDrive");
  // The refused placement gets its own finish after the error, so a caller waiting for a finish is
  // not left hanging, and the running video adds no event.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"error", "finish rewardedVideoTestDrive 0"}));
  EXPECT_TRUE(ads->showing()) << "the running video goes on";

  LocalAdService noId(engine.log());
  noId.Initialize("", false);
  EXPECT_FALSE(noId.initialized());
}

TEST_F(LocalAdServiceTest, RemovedListenersHearNothingEvenMidNotification) {
  Recorder second;
  // The first listener removes the second while the ready notification is under way.
  struct Remover : platform::services::AdListener {
    LocalAdService* service;
    Recorder* victim;
    void OnAdReady() override { service->RemoveListener(*victim); }
  } remover;
  remover.service = ads;
  remover.victim = &second;
  // With the recorder gone, the remover is registered ahead of its victim, which is what puts the
  // removal before the victim's turn.
  ads->RemoveListener(recorder);
  ads->AddListener(remover);
  ads->AddListener(second);
  ads->AddListener(second);  // twice is once
  EXPECT_EQ(ads->listenerCount(), 2u);
  ads->Initialize("game", false);
  RunSeconds(2.1);
  ads->Show("rewardedVideo");
  // Sixteen seconds outlasts the 15 s video, so its start and its finish are both sent after the
  // removal, and neither may reach the removed listeners.
  RunSeconds(16);
  EXPECT_TRUE(second.events.empty());
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(ads->listenerCount(), 1u);
}

}  // namespace
