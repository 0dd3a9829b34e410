/*
 * Checks the counting of crashes during a drive, the end of a run at the third, starting over, and
 * the return of a car to its nearest safe point. The crash tests build the parking scene and
 * mostly hand contacts straight to the manager's collision callback, which makes the timing exact;
 * one test lets the physics produce them. Counted hits must be more than a second apart, so the
 * tests run frames between them. The reset tests use a smaller scene with just a car, a body and a
 * list of points.
 */
#include <gtest/gtest.h>

#include "parking/CrashManager.h"
#include "parking/GameOverAnimations.h"
#include "parking/ParkingSceneFixture.h"
#include "parking/ResetCarManager.h"
#include "platform/physics/Collision.h"

namespace {

using platform::LogCapture;
using platform::SceneObject;

class CrashManagerTest : public testsupport::ParkingSceneTest {
 protected:
  // A new contact of the car with an object of this tag, as the physics world reports it.
  void Touch(const std::string& tag, const std::string& name = "Wall") {
    SceneObject& other = scene().CreateObject(name);
    other.SetTag(tag);
    platform::Collision contact;
    contact.object = &other;
    // Called through the base type, so virtual dispatch reaches the manager's handler without any
    // collider or physics step. Only the object of the contact is filled in.
    static_cast<platform::Behaviour&>(*crash).OnCollisionEnter(contact);
  }
  // Takes 60 frames as one second and drops any fraction: 1.1 seconds become 66 frames, just past
  // the quiet second.
  void WaitSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0)); }
};

TEST_F(CrashManagerTest, ThreeHitsASecondApartEndTheRunAndPlayAgainStartsOver) {
  Build();
  StartDrive();
  EXPECT_FALSE(gameOver->activeSelf()) << "every drive begins with the panel hidden";
  LogCapture capture(engine.log());

  Touch("Obstacle", "Lamp post");
  EXPECT_EQ(crash->crashInt, 1);
  EXPECT_EQ(crashLabel->text, "1/3");
  EXPECT_TRUE(crashAnim->IsPlaying("CrashTextAnim"));
  EXPECT_EQ(capture.Count("Collided with: Lamp post"), 1u);

  // Scraping along: further contacts within the second count nothing.
  Touch("Obstacle");
  // 58 frames are about 0.97 s, still inside the quiet second; the three further down bring it to
  // 61 frames, about 1.02 s.
  engine.RunFrames(58);
  // "Player" is a tag that counts, so only the timing can reject this contact.
  Touch("Player");
  EXPECT_EQ(crash->crashInt, 1);
  engine.RunFrames(3);  // now past 1 s
  Touch("Player", "Parked car");
  EXPECT_EQ(crash->crashInt, 2);
  EXPECT_EQ(crashLabel->text, "2/3");

  WaitSeconds(1.1);
  Touch("Obstacle");
  EXPECT_EQ(crashLabel->text, "3/3");
  // The count is back at 0 while the label still reads 3/3, so the label cannot be rebuilt from
  // the count at this point.
  EXPECT_EQ(crash->crashInt, 0);
  EXPECT_TRUE(gameOver->activeSelf());
  EXPECT_FALSE(controls->activeSelf());

  // The clock runs on under the panel: the next hit counts from 0 again.
  WaitSeconds(1.1);
  Touch("Obstacle");
  EXPECT_EQ(crash->crashInt, 1);
  EXPECT_EQ(crashLabel->text, "1/3");

  // Moves the target to a place no bay would give it, so the position checked below can only come
  // from the restart.
  routeTarget->transform().SetPosition({999, 999, 999});
  crash->PlayAgainGameOver();
  EXPECT_EQ(crash->crashInt, 0);
  EXPECT_EQ(crashLabel->text, "0/3");
  EXPECT_FALSE(gameOver->activeSelf());
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_EQ(routeTarget->transform().position(), glm::vec3(static_cast<float>(manager->a), -4, 0)) << "a new bay";
}

TEST_F(CrashManagerTest, OnlyObstaclesAndOtherCarsCount) {
  Build();
  StartDrive();
  struct Case {
    const char* tag;
    bool counts;
  };
  const Case cases[] = {{"Obstacle", true},     {"Player", true},    {"Player2", false},
                        {"ParkingSpot", false}, {"Untagged", false}, {"Road", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // Without this the second counted tag would bring the count to 2, and the cases would depend
    // on their order.
    crash->crashInt = 0;
    Touch(c.tag);
    EXPECT_EQ(crash->crashInt, c.counts ? 1 : 0);
    EXPECT_EQ(crash->collided, c.counts) << "only a counted hit starts the quiet second";
    // Lets the quiet second of a counted hit run out; otherwise "Player", right after "Obstacle",
    // would be ignored for its timing and not judged by its tag.
    WaitSeconds(1.1);
  }
}

TEST_F(CrashManagerTest, RealContactsCountAndTriggersNever) {
  Build();
  StartDrive();
  LogCapture capture(engine.log());
  // A trigger tagged like an obstacle on the way, then a wall.
  auto& zone = scene().CreateObject("Zone");
  zone.SetTag("Obstacle");
  zone.transform().SetPosition({24, 0.25f, 0});
  auto& zoneBox = zone.AddComponent<platform::physics::BoxCollider>();
  zoneBox.isTrigger = true;
  zoneBox.size = {1, 2, 6};
  auto& wall = scene().CreateObject("Wall");
  wall.SetTag("Obstacle");
  wall.transform().SetPosition({28, 0.25f, 0});
  wall.AddComponent<platform::physics::BoxCollider>().size = {1, 2, 6};
  // At 6 units per second the car needs about 0.67 s from the near face of the zone to that of the
  // wall. Had the zone counted, the wall would fall in its quiet second and the count would still
  // be 1, so the logged names are needed to tell which one was hit.
  car->GetComponent<platform::physics::Rigidbody>()->SetVelocity({6, 0, 0});
  engine.RunFrames(90);
  EXPECT_EQ(crash->crashInt, 1);
  EXPECT_EQ(capture.Count("Collided with: Wall"), 1u);
  EXPECT_EQ(capture.Count("Collided with: Zone"), 0u);
}

TEST_F(CrashManagerTest, PlayAgainWithoutABayManagerDoesAllButTheNewBay) {
  Build({.parkingManager = false});
  StartDrive();
  Touch("Obstacle");
  // A single hit does not end the run, so the panel and controls are put by hand into their state
  // after a game over.
  gameOver->SetActive(true);
  controls->SetActive(false);
  const glm::vec3 bayBefore = bay->transform().position();
  crash->PlayAgainGameOver();
  EXPECT_EQ(crash->crashInt, 0);
  EXPECT_EQ(crashLabel->text, "0/3");
  EXPECT_FALSE(gameOver->activeSelf());
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_EQ(bay->transform().position(), bayBefore);
}

TEST_F(CrashManagerTest, GameOverPanelPlaysItsExitAnimation) {
  Build();
  auto& anim = gameOver->AddComponent<platform::anim::Animation>();
  // The clip has to be on the Animation under the very name the script plays.
  anim.AddClip(platform::anim::AnimationClip("GameOverUIAnimationExit", 0.5f));
  auto& exit = gameOver->AddComponent<parking::GameOverAnimations>();
  exit.gameOverAnimationObj = anim;
  exit.PlayGameOverExitAnimation();
  EXPECT_TRUE(anim.IsPlaying("GameOverUIAnimationExit"));
}

// ---- Putting the car back on the road --------------------------------------------------------------

class ResetCarTest : public testsupport::EngineTest {
 protected:
  // Physics is installed before Build adds the collider and the body.
  ResetCarTest() { platform::physics::PhysicsSystem::Install(engine); }

  void Build(const std::vector<glm::vec3>& pointsWS) {
    car = &scene().CreateObject("Car");
    car->SetTag("Player2");
    car->transform().SetPosition({0, 0, 0});
    car->AddComponent<platform::physics::BoxCollider>();
    body = &car->AddComponent<platform::physics::Rigidbody>();
    // Keeps the car from falling during the frames run here, so its position changes only through
    // its velocity or a reset.
    body->useGravity = false;
    reset = &scene().CreateObject("ResetCarManager").AddComponent<parking::ResetCarManager>();
    float heading = 10.0f;
    for (const glm::vec3& p : pointsWS) {
      auto& point = scene().CreateObject("SafePoint");
      point.transform().SetPosition(p);
      // Headings grow by 10 degrees per point, starting at 10, so the car's rotation also shows
      // which point it was given.
      point.transform().SetEulerAngles({0, heading, 0});
      heading += 10.0f;
      reset->safePoints.emplace_back(point);
    }
    engine.RunFrames(15);  // past the wait for the car
  }
  SceneObject* car = nullptr;
  platform::physics::Rigidbody* body = nullptr;
  parking::ResetCarManager* reset = nullptr;
};

TEST_F(ResetCarTest, TheNearestPointWinsTiesGoToTheEarlierOne) {
  // From the car at the origin points 1 and 2 are equally near; 3 is farther, 0 farthest.
  Build({{50, 0, 0}, {0, 0, 5}, {5, 0, 0}, {0, 0, 9}});
  // The list is now (50, 0, 0), (0, 0, 5), an empty Ref, (5, 0, 0), (0, 0, 9). The empty entry
  // sits between the two equally near points, so the search has to step over it to compare them.
  reset->safePoints.insert(reset->safePoints.begin() + 2, platform::Ref<SceneObject>());  // a removed point
  body->SetVelocity({3, 0, 0});
  reset->ResetCar();
  SceneObject* chosen = reset->closestTransform.get();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->transform().position(), glm::vec3(0, 0, 5)) << "the earlier of two equal distances";
  EXPECT_EQ(car->transform().position(), glm::vec3(0, 0, 5));
  // A quaternion and its negative describe the same rotation, hence the absolute value; a result
  // near 1 means equal headings.
  EXPECT_TRUE(std::abs(glm::dot(car->transform().rotation(), chosen->transform().rotation())) > 1 - 1e-6f);
  // One physics step shows whether the body was moved too: had it stayed behind, the car would not
  // remain at z = 5.
  engine.RunFrames(1);
  EXPECT_NEAR(body->velocity().x, 3.0f, 1e-3f) << "the car keeps its speed";
  EXPECT_NEAR(car->transform().position().z, 5.0f, 1e-3f) << "and the body moved with it";
}

TEST_F(ResetCarTest, WithoutSafePointsTheCarStays) {
  Build({{4, 0, 4}});
  reset->ResetCar();
  const platform::Ref<SceneObject> earlier = reset->closestTransform;
  ASSERT_TRUE(earlier);
  // The points are gone (a scene authored without any): the car stays, the last choice is kept.
  reset->safePoints.clear();
  LogCapture capture(engine.log());
  // Away from the point chosen earlier at (4, 0, 4), so falling back on that old choice would show
  // as a move.
  car->transform().SetPosition({7, 0, 7});
  reset->ResetCar();
  EXPECT_EQ(car->transform().position(), glm::vec3(7, 0, 7));
  EXPECT_EQ(reset->closestTransform, earlier);
  EXPECT_TRUE(capture.Contains("no safe point"));
}

}  // namespace
