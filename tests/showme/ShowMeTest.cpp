// "Park it for me" in the parking city and the tutorial, headless through real physics: SHOW ME on the
// pause panel resumes the game and the game's driver takes the car from a safe point to the bay of
// every one of the 100 places with no hit, stops there and leaves the handbrake to the player, who is
// paid as usual; the ruby it costs is spent once per show, never in the tutorial; STOP or any player
// input gives the wheel back at once; a hit on a shown drive is never counted.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "parking/ShowMeManager.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/traffic/TrafficSystem.h"
#include "platform/vehicle/CarController.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/CityFixture.h"
#include "tutorial/TutorialUIManager.h"

namespace {

using parking::ShowMeManager;
using testsupport::CityTest;

std::string Name(std::string_view v) { return std::string(v); }

// The hits the log says were counted.
std::string CountedHits(const platform::LogCapture& log) {
  std::string text;
  for (const platform::LogLine& line : log.Lines())
    if (line.text.starts_with("Collided with") || line.text == "redlightbaaaa") text += line.text + "; ";
  return text;
}

// What the show-me manager logged, for a failure's message.
std::string ManagerSays(const platform::LogCapture& log) {
  std::string text;
  for (const platform::LogLine& line : log.Lines())
    if (line.text.starts_with("ShowMeManager")) text += line.text + "; ";
  return text;
}

// The hits the log says a shown drive made and did not count.
std::string ExcusedHits(const platform::LogCapture& log) {
  std::string text;
  for (const platform::LogLine& line : log.Lines())
    if (line.text.find("not counted") != std::string::npos) text += line.text + "; ";
  return text;
}

class ShowMe : public CityTest {
 protected:
  explicit ShowMe(const content::SceneOptions& options = {}) : CityTest(options) {}
  ShowMeManager& Show() { return *Object("ShowMeManager").GetComponent<ShowMeManager>(); }

  // Stands the car, as a reset would, on a safe point a few blocks from place `n`: the `3 + n % 5`-th
  // nearest to where its driveway leaves the street, so the drives start facing every way.
  void PutOnSafePointNear(int n) {
    const glm::vec3 road = Layout().AccessTo(n).roadPointWS;
    std::vector<content::city::Pose> points = Layout().SafePoints();
    std::size_t k = std::min<std::size_t>(3 + static_cast<std::size_t>(n % 5), points.size() - 1);
    auto nearer = [&](const content::city::Pose& a, const content::city::Pose& b) {
      return glm::distance(a.positionWS, road) < glm::distance(b.positionWS, road);
    };
    std::nth_element(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(k), points.end(), nearer);
    // Not on top of a traffic car: the next one out that is clear.
    platform::SceneObject* trafficObject = engine.Find("Traffic");
    const auto* traffic =
        trafficObject != nullptr ? trafficObject->GetComponent<platform::traffic::TrafficSystem>() : nullptr;
    auto clear = [&](const content::city::Pose& p) {
      if (traffic == nullptr) return true;
      for (const auto& other : traffic->cars())
        if (glm::distance(other.object->transform().position(), p.positionWS) < 25.0f) return false;
      return true;
    };
    while (k + 1 < points.size() && !clear(points[k])) {
      ++k;
      std::nth_element(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(k), points.end(), nearer);
    }
    PutCar({points[k].positionWS.x, points[k].positionWS.z}, points[k].heading);
  }

  // Pause, then SHOW ME on the pause panel.
  void PressShowMe() {
    Click("PauseButton");
    ASSERT_TRUE(Shown(state::kPausePanelName));
    Click("ShowMeButton");
  }

  // Runs until the shown drive has stopped in the bay (true) or `seconds` pass.
  bool RunUntilParked(float seconds) {
    return engine.RunUntil([&] { return Show().phase() != ShowMeManager::Phase::Driving; },
                           static_cast<int>(seconds * 60.0f)) &&
           Show().phase() == ShowMeManager::Phase::Parked;
  }

  // From a safe point a few blocks off (or from where the car stands), SHOW ME on the pause panel drives
  // into the bay of place `n` with no hit and waits there; the player's handbrake then pays as usual,
  // and continue readies the next.
  void ShowTheWayTo(int n, platform::LogCapture& log, bool fromASafePoint = true) {
    SCOPED_TRACE("place " + std::to_string(n));
    log.Clear();
    PutBayAt(n);
    if (fromASafePoint) PutOnSafePointNear(n);
    prefs().SetInt(state::keys::RubiesAmount, 3);
    const int money = prefs().GetInt(state::keys::MoneyAmount);
    PressShowMe();
    ASSERT_EQ(Show().phase(), ShowMeManager::Phase::Driving);
    EXPECT_EQ(engine.time().timeScale(), 1.0f) << "the game resumed";
    EXPECT_FALSE(Shown(state::kPausePanelName));
    EXPECT_TRUE(Shown("ShowMeBanner"));
    EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 2) << "one ruby";

    ASSERT_TRUE(RunUntilParked(300.0f)) << DriverAt() << "; " << Where() << "; " << ManagerSays(log);
    EXPECT_EQ(Crashes().crashInt, 0) << CountedHits(log);
    EXPECT_EQ(ExcusedHits(log), "") << "the driver hit nothing";
    EXPECT_FALSE(Shown("ShowMeBanner"));
    EXPECT_TRUE(Shown("PullTheHandbrakePrompt"));
    engine.RunFrames(60);
    ASSERT_EQ(Show().phase(), ShowMeManager::Phase::Parked) << "it waits for the player";
    const glm::vec2 offset = OffsetInBay(n);
    EXPECT_LT(std::abs(offset.x), 0.8f) << "along the bay";
    EXPECT_LT(std::abs(offset.y), 0.5f) << "across the bay";
    EXPECT_LT(std::abs(bot->SpeedKmh()), 0.5f) << "stopped";
    ASSERT_TRUE(Shown(state::kFingerPointingIconName)) << "four wheels in";
    EXPECT_FALSE(Shown(state::kLevelCompletePanelName)) << "not parked until the handbrake";

    Click(Name(state::kHandbrakeButtonName));
    engine.RunFrames(2);
    EXPECT_EQ(Show().phase(), ShowMeManager::Phase::Off);
    EXPECT_FALSE(Shown("PullTheHandbrakePrompt"));
    EXPECT_TRUE(Shown(state::kLevelCompletePanelName));
    EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), money + 5000) << "paid as usual, nothing extra";
    EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 3);
    Click("LevelCompleteContinueButton");
  }

  std::string DriverAt() {
    const autodrive::PathDriver* d = Show().driver();
    if (d == nullptr) return "no driver at the wheel";
    return "the driver is at " + std::to_string(d->CarCentre().x) + ", " + std::to_string(d->CarCentre().z) +
           " going " + std::to_string(d->SpeedKmh()) + " km/h after " + std::to_string(d->progressMetres()) +
           " m with " + std::to_string(d->remainingMetres()) + " m to go, waited " + std::to_string(d->waitedSeconds) +
           " s, free ahead " + std::to_string(d->freeAhead) + (d->freeAhead < 1e29f ? " for " + d->blockedBy : "");
  }
};

// The way into every bay through the city's traffic and lights.
class ShowMeEveryPlace : public ShowMe, public ::testing::WithParamInterface<int> {};

constexpr int kPlacesPerShard = 10;

TEST_P(ShowMeEveryPlace, FromASafePointIntoTheBayWithoutAHitAndTheHandbrakeLeftToThePlayer) {
  StartCity();
  platform::LogCapture log(engine.log());
  const int first = GetParam() * kPlacesPerShard + 1;
  for (int n = first; n < first + kPlacesPerShard && !HasFatalFailure(); ++n) ShowTheWayTo(n, log);
}

INSTANTIATE_TEST_SUITE_P(Places, ShowMeEveryPlace, ::testing::Range(0, content::city::kPlaceCount / kPlacesPerShard),
                         [](const ::testing::TestParamInfo<int>& shard) {
                           return "From" + std::to_string(shard.param * kPlacesPerShard + 1);
                         });

// Ten bays in a row, each shown from the bay before: backing out, out of the lot into the traffic and
// on (13 and 14 are one bay: it backs out and parks there again).
TEST_F(ShowMe, FromEachBayToTheNextThroughTheTraffic) {
  StartCity();
  platform::LogCapture log(engine.log());
  for (int n = 11; n <= 20 && !HasFatalFailure(); ++n) ShowTheWayTo(n, log, n == 11);
}

TEST_F(ShowMe, WithoutARubyTheButtonIsGreyedAndNothingStarts) {
  StartCity();
  prefs().SetInt(state::keys::RubiesAmount, 0);
  Click("PauseButton");
  EXPECT_FALSE(Object("ShowMeButton").GetComponent<platform::ui::Button>()->interactable);
  EXPECT_TRUE(Shown("ShowMeNeedsRuby"));
  Click("ShowMeButton");
  EXPECT_EQ(Show().phase(), ShowMeManager::Phase::Off);
  EXPECT_TRUE(Shown(state::kPausePanelName)) << "still paused";
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 0);

  prefs().SetInt(state::keys::RubiesAmount, 1);
  engine.RunFrames(1);
  EXPECT_TRUE(Object("ShowMeButton").GetComponent<platform::ui::Button>()->interactable);
  EXPECT_FALSE(Shown("ShowMeNeedsRuby"));
}

TEST_F(ShowMe, TheRubyIsSpentOncePerShow) {
  StartCity();
  prefs().SetInt(state::keys::RubiesAmount, 5);
  PressShowMe();
  ASSERT_EQ(Show().phase(), ShowMeManager::Phase::Driving);
  Show().ShowMe();  // again while it runs: nothing
  engine.RunFrames(120);
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 4);
  Click("ShowMeStopButton");
  EXPECT_EQ(Show().phase(), ShowMeManager::Phase::Off);
  PressShowMe();
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 3) << "a new show, a new ruby";
}

// Each way the player takes the wheel back: the STOP control, the on-screen pedals and wheel, the keys.
TEST_F(ShowMe, StopOrAnyPlayerInputGivesTheWheelBackAtOnce) {
  struct Case {
    const char* name;
    std::function<void()> take, release;
  };
  // The test bot's sources stand for the player's on-screen pedals and wheel.
  const Case cases[] = {
      {"STOP", [this] { Click("ShowMeStopButton"); }, [] {}},
      {"on-screen gas", [this] { bot->gas = 0.6f; }, [this] { bot->gas = 0.0f; }},
      {"on-screen brake", [this] { bot->brake = 0.4f; }, [this] { bot->brake = 0.0f; }},
      {"on-screen wheel", [this] { bot->steer = -0.3f; }, [this] { bot->steer = 0.0f; }},
      {"steering key", [this] { backends.input->scripted().KeyDown(platform::input::Key::A); },
       [this] { backends.input->scripted().KeyUp(platform::input::Key::A); }},
  };
  StartCity();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().SetInt(state::keys::RubiesAmount, 1);
    bot->Release();
    PressShowMe();
    ASSERT_EQ(Show().phase(), ShowMeManager::Phase::Driving);
    const glm::vec2 from = CarPose().xz;
    auto& controller = *car->GetComponent<platform::vehicle::CarController>();
    ASSERT_TRUE(engine.RunUntil([&] { return glm::distance(CarPose().xz, from) > 1.0f; }, 1200))
        << "the driver drives; " << DriverAt();
    c.take();
    engine.RunFrames(2);
    EXPECT_EQ(Show().phase(), ShowMeManager::Phase::Off);
    EXPECT_FALSE(Shown("ShowMeBanner"));
    EXPECT_FALSE(Crashes().hitsExcused);
    // The pedals and wheel are the player's again: what the player's sources say reaches the car.
    c.release();
    bot->Release();
    engine.RunFrames(2);
    EXPECT_EQ(controller.gasInput(), 0.0f);
    bot->gas = 0.7f;
    engine.RunFrames(1);
    EXPECT_NEAR(controller.gasInput(), 0.7f, 1e-4f);
    bot->Release();
    engine.RunFrames(30);
  }
}

TEST_F(ShowMe, AHitOnAShownDriveIsNeverCountedAndCountsAgainOnceTheWheelIsBack) {
  StartCity();
  prefs().SetInt(state::keys::RubiesAmount, 1);
  PressShowMe();
  ASSERT_EQ(Show().phase(), ShowMeManager::Phase::Driving);
  // A wall right across its way, which it does not expect.
  const testsupport::GroundPose pose = CarPose();
  const glm::vec2 at = pose.xz + testsupport::HeadingVector(pose.headingDeg) * 9.0f;
  platform::SceneObject& wall = engine.activeScene().CreateObject("TestWall");
  wall.SetTag(Name(state::kObstacleTag));
  wall.transform().SetPosition({at.x, content::city::kStreetY + 1.0f, at.y});
  wall.transform().SetEulerAngles({0.0f, pose.headingDeg, 0.0f});
  wall.AddComponent<platform::physics::BoxCollider>().size = {14.0f, 2.0f, 0.6f};
  platform::LogCapture log(engine.log());
  ASSERT_TRUE(engine.RunUntil([&] { return !ExcusedHits(log).empty(); }, 600)) << "it reached the wall";
  engine.RunFrames(120);
  EXPECT_EQ(Crashes().crashInt, 0);
  EXPECT_EQ(Label(Name(state::kCrashTextName)), "0/3");

  Click("ShowMeStopButton");
  bot->ReverseBy(4.0f);
  ASSERT_TRUE(DriveUntilDone(20.0f));
  bot->Follow({CarPose().xz, CarPose().xz + testsupport::HeadingVector(CarPose().headingDeg) * 30.0f}, 12.0f);
  ASSERT_TRUE(engine.RunUntil([&] { return Crashes().crashInt > 0; }, 600)) << "the player's own hit counts";
  bot->Release();
}

class ShowMeTutorial : public ShowMe {};

TEST_F(ShowMeTutorial, FreeOnTheDriveStepAndTheHandbrakeFinishesTheTutorial) {
  prefs().SetInt(state::keys::RubiesAmount, 2);
  prefs().SetInt(state::keys::MoneyAmount, 0);
  prefs().SetInt(state::keys::sliderPedalsON, 1);
  Load(state::kTutorialScene);
  engine.RunFrames(80);
  car = engine.FindWithTag(state::kPlayerCarTag);
  ASSERT_NE(car, nullptr);
  Click("EngineStartButton");
  Drag("GearLever", {0.5f, 0.85f}, {0.5f, 0.1f});
  Drag("GasSlider", {0.5f, 0.9f}, {0.5f, 0.6f});
  ASSERT_TRUE(Shown("DriveStep"));
  EXPECT_FALSE(Shown("ShowMeNeedsRuby"));
  engine.RunFrames(30);
  Click("ShowMeButton");
  ASSERT_EQ(Show().phase(), ShowMeManager::Phase::Driving);
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 2) << "free in the tutorial";
  ASSERT_TRUE(RunUntilParked(120.0f)) << DriverAt();
  engine.RunFrames(40);
  EXPECT_TRUE(Shown("PressTheHandbrakeStep"));
  EXPECT_FALSE(Shown("TutorialCompleteUI"));
  Click(Name(state::kHandbrakeButtonName));
  engine.RunFrames(2);
  EXPECT_TRUE(Shown("TutorialCompleteUI"));
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), 5000);
  EXPECT_EQ(prefs().GetInt(state::keys::RubiesAmount), 7);
}

}  // namespace
