/*
 * Drives timed sequences and delayed or repeating calls by stepping engine frames by hand, so that
 * times turn into exact frame numbers at 60 frames a second. Each timer is started on a Host
 * attached to a scene object and advances as RunFrames moves the clock. The time scale can stop
 * game time while real time and frame counts go on. The random source is checked here too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Behaviour.h"
#include "support/EngineFixture.h"

namespace {

using platform::Behaviour;
using platform::Interval;
using platform::TimedSequence;

// Adds nothing to Behaviour; it is there to own the sequences and calls under test.
struct Host : Behaviour {};

class TimersTest : public testsupport::EngineTest {
 protected:
  Host& NewHost(const char* name = "Host") { return scene().CreateObject(name).AddComponent<Host>(); }
  // Tests record frame numbers instead of seconds, which avoids comparing floating-point times.
  std::int64_t frame() { return engine.time().frameCount(); }
};

TEST_F(TimersTest, WaitsInGameSecondsAndFrames) {
  Host& host = NewHost();
  std::vector<std::int64_t> ranAt;
  // A step runs in the frame in which the wait before it ends, and the next wait counts from
  // there: 12 + 1 = 13, then 13 + 60 = 73.
  host.StartSequence(TimedSequence()
                         .Then([&] { ranAt.push_back(frame()); })
                         .WaitSeconds(0.2)
                         .Then([&] { ranAt.push_back(frame()); })
                         .WaitFrame()
                         .Then([&] { ranAt.push_back(frame()); })
                         .WaitSeconds(1.0)
                         .Then([&] { ranAt.push_back(frame()); }));
  EXPECT_EQ(ranAt, (std::vector<std::int64_t>{0})) << "steps before the first wait run at once";
  engine.RunFrames(100);
  // 0.2 s at 60 frames a second is 12 frames; 1 s is 60 more.
  EXPECT_EQ(ranAt, (std::vector<std::int64_t>{0, 12, 13, 73}));
  EXPECT_EQ(host.runningSequenceCount(), 0u);
}

TEST_F(TimersTest, ALoopRepeatsUntilItsBodySaysStop) {
  Host& host = NewHost();
  int runs = 0;
  // The body returns true to go on. The fifth run makes runs 5, so 5 < 5 is false and the loop
  // ends, though ten seconds leave room for more.
  host.StartSequence(TimedSequence().Loop([&] { return ++runs < 5; }, Interval::GameSeconds(1.0)));
  engine.RunFrames(60 * 10);
  EXPECT_EQ(runs, 5);
}

TEST_F(TimersTest, SequencesEndWithTheirOwner) {
  Host& destroyed = NewHost("Destroyed");
  Host& deactivated = NewHost("Deactivated");
  Host& stopped = NewHost("Stopped");
  int fired = 0;
  // Builds a fresh sequence for each host. All of them raise the same counter, so a final 0 covers
  // every way of ending one.
  auto later = [&] { return TimedSequence().WaitSeconds(0.5).Then([&] { ++fired; }); };
  destroyed.StartSequence(later());
  deactivated.StartSequence(later());
  const auto id = stopped.StartSequence(later());
  stopped.StopSequence(id);
  scene().Destroy(destroyed.object());
  deactivated.object().SetActive(false);
  engine.RunFrames(60);
  // Shows that deactivation ended the sequence and did not just pause it: a paused one would fire
  // within the next 60 frames.
  deactivated.object().SetActive(true);
  engine.RunFrames(60);
  EXPECT_EQ(fired, 0);

  deactivated.object().SetActive(false);
  // An id of 0 means that no sequence was started.
  EXPECT_EQ(deactivated.StartSequence(later()), 0u) << "no sequence starts on an inactive object";
}

TEST_F(TimersTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  Host& host = NewHost();
  bool gameWaitDone = false;
  bool realWaitDone = false;
  int frameSteps = 0;
  host.StartSequence(TimedSequence().WaitSeconds(0.2).Then([&] { gameWaitDone = true; }));
  host.StartSequence(TimedSequence().WaitRealSeconds(0.2).Then([&] { realWaitDone = true; }));
  // Without an interval the body runs once at the start and then once a frame: 1 + 120 = 121. The
  // limit of 1000 is never reached here.
  host.StartSequence(TimedSequence().Loop([&] { return ++frameSteps < 1000; }));
  int invokes = 0;
  host.InvokeRepeating([&] { ++invokes; }, 0.1, 0.1);

  // Set after the timers are started but before any frame runs, so none of their game time has
  // passed yet.
  engine.time().SetTimeScale(0.0f);
  const double before = engine.time().time();
  engine.RunFrames(120);
  EXPECT_EQ(engine.time().time(), before);
  EXPECT_GT(engine.time().unscaledTime(), 1.9);
  EXPECT_FALSE(gameWaitDone);
  EXPECT_EQ(invokes, 0);
  EXPECT_TRUE(realWaitDone);
  EXPECT_EQ(frameSteps, 121) << "a wait of one frame is a frame, whatever the clock";

  engine.time().SetTimeScale(1.0f);
  // Twelve frames are 0.2 s of game time: enough for the wait to end and for the repeating call to
  // run at 0.1 s and 0.2 s.
  engine.RunFrames(12);
  EXPECT_TRUE(gameWaitDone);
  EXPECT_EQ(invokes, 2);
}

TEST_F(TimersTest, RepeatingInvokeFirstAfterTheDelayThenEveryPeriod) {
  Host& host = NewHost();
  std::vector<std::int64_t> frames;
  // A speed camera: first after 1 s, then every 0.01667 s, slightly longer than a 60 Hz frame.
  host.InvokeRepeating([&] { frames.push_back(frame()); }, 1.0, 0.01667);
  // Frame 59 lies at 59/60 s, just short of the delay, so nothing may have run yet.
  engine.RunFrames(59);
  EXPECT_TRUE(frames.empty());
  engine.RunFrames(61);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.front(), 60);
  // From 1 s to 2 s at a period of 0.01667 s: 60 calls, never two in one frame.
  EXPECT_EQ(frames.size(), 60u);
  // Frames 60 to 120 are 61 frames for 60 calls, so one frame may go without a call, which makes a
  // gap of 2.
  for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_LE(frames[i] - frames[i - 1], 2);

  int once = 0;
  host.Invoke([&] { ++once; }, 0.5);
  // The single call is due after 30 frames; the other 90 show that it does not repeat.
  engine.RunFrames(120);
  EXPECT_EQ(once, 1);

  // Called without an argument, this ends the repeating call started above as well.
  host.CancelInvoke();
  const std::size_t count = frames.size();
  engine.RunFrames(10);
  EXPECT_EQ(frames.size(), count);
  EXPECT_FALSE(host.IsInvoking());
}

TEST_F(TimersTest, RandomRangeIsHalfOpenAndSeedable) {
  std::vector<int> seen(102, 0);
  // The upper bound is exclusive, so Range(1, 101) gives 1 to 100. The 102 slots leave room to
  // notice a stray 0 or 101. An even spread gives about 200 hits a number, so a number left at 0
  // means it cannot come up.
  for (int i = 0; i < 20000; ++i) ++seen[static_cast<std::size_t>(engine.random().Range(1, 101))];
  EXPECT_EQ(seen[0], 0);
  EXPECT_EQ(seen[101], 0);
  for (int n = 1; n <= 100; ++n) EXPECT_GT(seen[static_cast<std::size_t>(n)], 0) << n;
  // An empty range gives its lower bound.
  EXPECT_EQ(engine.random().Range(5, 5), 5);

  platform::Random a(42), b(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a.Range(-1000, 1000), b.Range(-1000, 1000));
}

}  // namespace
