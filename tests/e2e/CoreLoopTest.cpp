// The parking city's core loop through real physics: a drive along the streets, with their traffic and
// lights, to ten bays the parking manager draws, crashes and the game over, the car reset, and pausing.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "parking/ResetCarManager.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/CityFixture.h"

namespace {

using testsupport::CityTest;
using testsupport::GroundPose;
using testsupport::HeadingVector;

// std::string_view does not convert to std::string by itself, so the name constants pass through
// here on their way to the helpers that take strings.
std::string Name(std::string_view v) { return std::string(v); }

// The hits the log has seen, for a failure's message.
std::string HitsLogged(const platform::LogCapture& log) {
  // Each hit starts with "; ", so the result can be streamed straight after Where(); with no hit
  // it is empty and adds nothing.
  std::string text;
  for (const platform::LogLine& line : log.Lines())
    if (line.text.starts_with("Collided with")) text += "; " + line.text;
  return text;
}

class CoreLoop : public CityTest {
 protected:
  // Parks in the bay the car has just driven into: handbrake button, then the panel's continue.
  void PressHandbrakeAndContinue() {
    // The two frames let the game act on the handbrake press before the continue button is
    // clicked.
    Click(Name(state::kHandbrakeButtonName));
    engine.RunFrames(2);
    Click("LevelCompleteContinueButton");
  }

  // A wall across the street `ahead` metres in front of the car, tagged `tag` ("" = untagged).
  platform::SceneObject& WallAhead(float ahead, const std::string& tag, float width = 12.0f) {
    const GroundPose pose = CarPose();
    // Ground points are vec2 with world z in y, which is why at.y goes into the third coordinate
    // below.
    const glm::vec2 at = pose.xz + HeadingVector(pose.headingDeg) * ahead;
    platform::SceneObject& wall = engine.activeScene().CreateObject("TestWall");
    if (!tag.empty()) wall.SetTag(tag);
    wall.transform().SetPosition({at.x, content::city::kStreetY + 1.0f, at.y});
    wall.transform().SetEulerAngles({0.0f, pose.headingDeg, 0.0f});
    // The box is 2 m high with its centre 1 m above the street, so it stands on the ground. It is
    // 0.6 m thick along the heading: with `ahead` at 14 the near face is 13.7 m from the car's
    // position.
    wall.AddComponent<platform::physics::BoxCollider>().size = {width, 2.0f, 0.6f};
    engine.RunFrames(1);
    return wall;
  }

  // Drives straight on at `kmh` until `done` holds or `seconds` pass; returns whether it held.
  template <typename Done>
  bool DriveStraightUntil(float kmh, float seconds, Done done) {
    const GroundPose pose = CarPose();
    const glm::vec2 dir = HeadingVector(pose.headingDeg);
    // 200 m is more than the car can cover in the time given (15 km/h for 10 s is about 42 m), so
    // the drive ends by `done` or the time limit, not at the end of the path.
    bot->Follow({pose.xz, pose.xz + dir * 200.0f}, kmh);
    // The limit is counted in frames at 60 a second: 10 s gives 600.
    const bool held = engine.RunUntil(done, static_cast<int>(seconds * 60.0f));
    bot->Release();
    return held;
  }

  // Returns void because ASSERT_TRUE needs that; a failure leaves this helper only, not the test
  // that called it.
  void BackOff(float metres) {
    bot->ReverseBy(metres);
    ASSERT_TRUE(DriveUntilDone(20.0f));
    bot->Release();
  }
};

TEST_F(CoreLoop, DrivesAlongTheStreetsToTenBaysAndParksWithoutAHit) {
  StartCity(10);
  platform::LogCapture log(engine.log());
  const int startMoney = prefs().GetInt(state::keys::MoneyAmount);
  // 0 means the car has not parked yet and still stands on the street, which picks the first kind
  // of path below.
  int previous = 0;
  for (int task = 0; task < 10; ++task) {
    const int n = Manager().a;  // the bay the parking manager drew
    SCOPED_TRACE("task " + std::to_string(task) + ", place " + std::to_string(n));
    // The same place can be drawn twice running. The car then already stands in its bay, so it
    // only parks again, and that park is expected to pay as well.
    if (n != previous) {
      std::vector<glm::vec2> path;
      if (previous == 0) {
        path = testsupport::StreetToTarget(Layout(), CarPose(), n);
      } else {
        // Back out first: the path to the next bay starts from the pose the car has after
        // reversing.
        BackOff(9.0f);
        path = testsupport::BayToBay(Layout(), CarPose(), previous, n);
      }
      testsupport::Append(path, testsupport::FromTargetIntoBay(Layout(), n, CarPose().headingDeg));
      bot->Follow(path, 40.0f);
      ASSERT_TRUE(DriveUntilDone(400.0f)) << "did not reach the bay: " << Where();
      engine.RunFrames(40);
    }
    ASSERT_TRUE(Object(Name(state::kFingerPointingIconName)).activeInHierarchy()) << "four wheels in the bay";
    EXPECT_EQ(Crashes().crashInt, 0) << Where() << HitsLogged(log);
    PressHandbrakeAndContinue();
    previous = n;
  }
  // Ten parks at 5,000 each: 50,000 over the starting money.
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), startMoney + 10 * 5000);
  // The crash counter returns to 0 after a third hit, so the log is checked too: it keeps every
  // hit of the run.
  EXPECT_EQ(log.Count("Collided with"), 0) << "no counted hit on the way";
  EXPECT_EQ(log.Count("Red Light -200"), 0) << "no red light run";
}

TEST_F(CoreLoop, ThreeHitsEndTheRunAndPlayAgainStartsAFreshOne) {
  StartCity(10);
  bot->mindTraffic = false;  // straight on into the walls, whatever is about
  WallAhead(14.0f, "Obstacle");
  for (int hit = 1; hit <= 3; ++hit) {
    SCOPED_TRACE("hit " + std::to_string(hit));
    ASSERT_TRUE(DriveStraightUntil(15.0f, 10.0f, [&] { return Crashes().collided; })) << "reached the wall";
    if (hit < 3) {
      EXPECT_EQ(Label(Name(state::kCrashTextName)), std::to_string(hit) + "/3");
      EXPECT_EQ(engine.Find(Name(state::kGameOverPanelName)), nullptr);
      // The same wall serves all three hits. `collided` has to drop before the next approach, or
      // the wait for it would end at once without a new hit.
      BackOff(6.0f);
      engine.RunFrames(70);  // more than a second since the hit
    }
  }
  EXPECT_EQ(Label(Name(state::kCrashTextName)), "3/3");
  EXPECT_TRUE(Object(Name(state::kGameOverPanelName)).activeInHierarchy());
  EXPECT_EQ(engine.Find(Name(state::kDrivingControlsCanvasName)), nullptr) << "controls hidden";
  // The counter is already cleared for the next run while the label still shows the final 3/3.
  EXPECT_EQ(Crashes().crashInt, 0);

  const int before = Manager().a;
  const glm::vec3 bayBefore = Manager().parkingSpot->transform().position();
  Click("PlayAgainButton");
  EXPECT_EQ(Label(Name(state::kCrashTextName)), "0/3");
  EXPECT_EQ(engine.Find(Name(state::kGameOverPanelName)), nullptr);
  EXPECT_NE(engine.Find(Name(state::kDrivingControlsCanvasName)), nullptr);
  EXPECT_EQ(Manager().parkingSpot->transform().position(), Layout().PlaceAt(Manager().a).bayWS);
  // The new draw may give the same place again, so the bay has to differ only when the number
  // does.
  if (Manager().a != before) {
    EXPECT_NE(Manager().parkingSpot->transform().position(), bayBefore) << "a new bay";
  }
}

TEST_F(CoreLoop, ScrapingAlongAWallCountsOnce) {
  StartCity(10);
  // A long wall along the car's right side, just touching distance.
  const GroundPose pose = CarPose();
  const glm::vec2 dir = HeadingVector(pose.headingDeg);
  // A quarter turn clockwise seen from above: facing +z, (0, 1) becomes (1, 0), which is +x.
  const glm::vec2 right{dir.y, -dir.x};
  platform::SceneObject& wall = engine.activeScene().CreateObject("TestWall");
  wall.SetTag("Obstacle");
  // With half its 0.6 m thickness taken off, the wall's face is 1.3 m to the right of the car's
  // line. Being 50 m long and centred 30 m ahead, it runs from 5 to 55 m.
  const glm::vec2 at = pose.xz + right * 1.6f + dir * 30.0f;
  wall.transform().SetPosition({at.x, content::city::kStreetY + 1.0f, at.y});
  wall.transform().SetEulerAngles({0.0f, pose.headingDeg, 0.0f});
  wall.AddComponent<platform::physics::BoxCollider>().size = {0.6f, 2.0f, 50.0f};
  engine.RunFrames(1);
  // Steer gently into the wall and keep rubbing along it.
  bot->Follow({pose.xz, pose.xz + dir * 8.0f + right * 1.2f, pose.xz + dir * 60.0f + right * 1.6f}, 18.0f);
  ASSERT_TRUE(engine.RunUntil([&] { return Crashes().collided; }, 600));
  // Stays just inside the one-second window after the hit, during which contact must not count
  // again.
  engine.RunFrames(54);  // 0.9 s more along the wall
  bot->Release();
  EXPECT_EQ(Crashes().crashInt, 1);
  EXPECT_EQ(Label(Name(state::kCrashTextName)), "1/3");
}

TEST_F(CoreLoop, HitsOnUntaggedOrBayCollidersNeverCount) {
  for (const std::string tag : {"", "ParkingSpot", "Road"}) {
    SCOPED_TRACE("tag '" + tag + "'");
    // Each tag gets a freshly started city, so neither the last wall nor its count carries over.
    StartCity(10);
    const glm::vec2 start = CarPose().xz;
    WallAhead(14.0f, tag);
    // The condition never holds, so the car pushes on for the full 5 s. Unstopped it would cover
    // about 21 m, well past the wall.
    DriveStraightUntil(15.0f, 5.0f, [] { return false; });
    EXPECT_EQ(Crashes().crashInt, 0);
    EXPECT_EQ(Label(Name(state::kCrashTextName)), "0/3");
    const float travelled = glm::distance(CarPose().xz, start);
    EXPECT_GT(travelled, 9.0f) << "the car reached the wall";
    EXPECT_LT(travelled, 14.0f) << "the wall stopped it";
  }
}

TEST_F(CoreLoop, ResetPutsTheCarOnTheNearestSafePoint) {
  StartCity(10);
  // Somewhere off the streets: the lot of place 30.
  const content::city::Access& lot = Layout().AccessTo(30);
  PutCar({lot.bayCentreWS.x, lot.bayCentreWS.z}, 0.0f);
  // Taken before the click, since the reset moves the car and the nearest point is measured from
  // where it stood.
  const glm::vec3 from = car->transform().position();
  const auto& points = Layout().SafePoints();
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < points.size(); ++i)
    if (glm::distance(points[i].positionWS, from) < glm::distance(points[nearest].positionWS, from)) nearest = i;
  Click("ResetButton");
  const glm::vec3 at = car->transform().position();
  EXPECT_NEAR(at.x, points[nearest].positionWS.x, 0.1f);
  EXPECT_NEAR(at.z, points[nearest].positionWS.z, 0.1f);
  // remainder brings the difference into -180 to 180, so headings of 359.5 and 0 count as half a
  // degree apart.
  EXPECT_NEAR(std::remainder(bot->CarHeading() - points[nearest].heading, 360.0f), 0.0f, 1.0f);
}

TEST_F(CoreLoop, PauseFreezesTheCarAndEveryTimedStepAndContinueResumes) {
  StartCity(10);
  WallAhead(14.0f, "Obstacle");
  // Pausing right after a hit leaves its window open, which gives the test a running timer to
  // watch.
  ASSERT_TRUE(DriveStraightUntil(15.0f, 10.0f, [&] { return Crashes().collided; }));
  Click("PauseButton");
  EXPECT_EQ(engine.time().timeScale(), 0.0f);
  EXPECT_TRUE(Object(Name(state::kPausePanelName)).activeInHierarchy());
  EXPECT_EQ(engine.Find(Name(state::kDrivingControlsCanvasName)), nullptr);
  const glm::vec3 frozen = car->transform().position();
  backends.input->scripted().KeyDown(platform::input::Key::W);
  // Far longer than the window, so a timer that ignored the pause would have cleared `collided` by
  // now.
  engine.RunFrames(150);  // 2.5 s of real time with the gas held
  backends.input->scripted().KeyUp(platform::input::Key::W);
  EXPECT_EQ(car->transform().position(), frozen) << "the car does not move";
  EXPECT_TRUE(Crashes().collided) << "the hit's one-second window is frozen too";

  Click("PauseContinueButton");
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_EQ(engine.Find(Name(state::kPausePanelName)), nullptr);
  EXPECT_NE(engine.Find(Name(state::kDrivingControlsCanvasName)), nullptr);
  EXPECT_TRUE(engine.RunUntil([&] { return !Crashes().collided; }, 70)) << "the window runs on after continue";
}

TEST_F(CoreLoop, RetryReloadsTheCityAndExitGoesToTheMenuBothAtFullSpeed) {
  StartCity(10);
  Click("PauseButton");
  ASSERT_EQ(engine.time().timeScale(), 0.0f);
  // A Ref tests false once its object is destroyed, so it can be checked after the reload, when
  // the plain `car` pointer must no longer be used.
  platform::Ref<platform::SceneObject> oldCar = *car;
  Click("PauseRetryButton");
  engine.RunFrames(2);
  EXPECT_EQ(engine.activeScene().name(), state::kParkingCityScene);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  engine.RunFrames(80);
  // The fixture's pointer is aimed at the newly spawned car, after 80 frames for it to appear.
  car = engine.FindWithTag("Player2");
  ASSERT_NE(car, nullptr);
  EXPECT_FALSE(oldCar) << "a fresh start: the old car went with the old scene";
  EXPECT_EQ(Label(Name(state::kCrashTextName)), "0/3");

  // Paused a second time so that leaving for the menu also starts from a time scale of 0 and has
  // to restore it.
  Click("PauseButton");
  ASSERT_EQ(engine.time().timeScale(), 0.0f);
  Click("PauseExitButton");
  engine.RunFrames(2);
  EXPECT_EQ(engine.activeScene().name(), state::kMainMenuScene);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

}  // namespace
