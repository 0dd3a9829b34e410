#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parking/BarrierParkSensor.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace {

using platform::SceneObject;
using platform::anim::Animation;
using platform::anim::AnimationClip;
using platform::physics::BoxCollider;

struct Row {
  const char* barrier;
  const char* entry;
  const char* exit;
};

// The barriers and their clips as the city's content names them.
const std::vector<Row> kRows = {
    {"ParkBarrier", "BarrierParkAnim", "BarrierParkExitAnim"},
    {"ParkBarrier2", "BarrierParkAnim2", "BarrierParkExitAnim2"},
    {"ParkBarrier3", "BarrierParkAnim3", "BarrierParkExitAnim3"},
    {"ParkBarrier4", "BarrierParkAnim4", "BarrierParkExitAnim4"},
    {"ParkBarrier5", "BarrierParkAnim5", "BarrierParkExitAnim5"},
    {"ParkBarrier6", "BarrierParkAnim6", "BarrierParkExitAnim6"},
    {"ParkBarrier7", "BarrierParkAnim7", "BarrierParkExitAnim7"},
    // Not a barrier of the city: only here so a sensor that guessed clips by number would show.
    {"ParkBarrier8", "BarrierParkAnim8", "BarrierParkExitAnim8"},
};

// A sensor volume at the origin watching one barrier whose Animation holds every clip of every row
// (long ones, so a clip that has been played is still playing when looked at), and movers that
// drive in and out of it.
class BarrierParkSensorTest : public testsupport::EngineTest {
 protected:
  static constexpr float kOutsideZ = -30.0f;

  BarrierParkSensorTest() {
    platform::physics::PhysicsSystem::Install(engine);
    platform::Scene& s = scene();
    auto authoring = s.BeginAuthoring();
    barrier = &s.CreateObject("ParkBarrier");
    barrier->transform().SetPosition({0.0f, 0.0f, 40.0f});
    animation = &barrier->AddComponent<Animation>();
    for (const Row& row : kRows) {
      animation->AddClip(AnimationClip(row.entry, 60.0f));
      animation->AddClip(AnimationClip(row.exit, 60.0f));
    }
    SceneObject& sensorObj = s.CreateObject("ParkBarrierSensor");
    auto& volume = sensorObj.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {5.6f, 3.0f, 13.0f};
    sensorObj.AddComponent<parking::BarrierParkSensor>().barrierParkAnimObj = *animation;
    car = MakeMover("Car", "Player2");
  }

  SceneObject* MakeMover(const std::string& name, const std::string& tag) {
    SceneObject& o = scene().CreateObject(name);
    o.SetTag(tag);
    o.transform().SetPosition({0.0f, 0.0f, kOutsideZ});
    o.AddComponent<BoxCollider>().size = {1.8f, 1.4f, 4.2f};
    o.AddComponent<platform::physics::Rigidbody>().useGravity = false;
    return &o;
  }
  void Enter(SceneObject& o, float x = 0.0f) {
    o.transform().SetPosition({x, 0.0f, 0.0f});
    engine.RunFrames(3);
  }
  void Leave(SceneObject& o) {
    o.transform().SetPosition({0.0f, 0.0f, kOutsideZ});
    engine.RunFrames(3);
  }
  // The clips now playing on the barrier.
  std::vector<std::string> Playing() const {
    std::vector<std::string> names;
    for (const Row& row : kRows)
      for (const char* clip : {row.entry, row.exit})
        if (animation->IsPlaying(clip)) names.emplace_back(clip);
    return names;
  }

  SceneObject* barrier = nullptr;
  Animation* animation = nullptr;
  SceneObject* car = nullptr;
};

TEST_F(BarrierParkSensorTest, EachBarrierOpensOnEntryAndClosesOnLeavingWithItsOwnClips) {
  for (std::size_t i = 0; i + 1 < kRows.size(); ++i) {
    const Row& row = kRows[i];
    SCOPED_TRACE(row.barrier);
    barrier->SetName(row.barrier);
    animation->Stop();
    Enter(*car);
    EXPECT_EQ(Playing(), std::vector<std::string>{row.entry});
    // Staying inside plays nothing new.
    engine.RunFrames(30);
    EXPECT_EQ(Playing(), std::vector<std::string>{row.entry});
    Leave(*car);
    EXPECT_EQ(Playing(), std::vector<std::string>{row.exit});
  }
}

TEST_F(BarrierParkSensorTest, ABoomStillMovingTurnsBackFromWhereItIs) {
  Enter(*car);
  animation->Advance(15.0f, 15.0f);  // a quarter of the way up
  Leave(*car);
  EXPECT_EQ(Playing(), std::vector<std::string>{"BarrierParkExitAnim"});
  EXPECT_NEAR(animation->Time("BarrierParkExitAnim"), 45.0f, 0.5f);
  animation->Advance(50.0f, 50.0f);  // all the way down: the next rise starts from the bottom
  Enter(*car);
  EXPECT_NEAR(animation->Time("BarrierParkAnim"), 0.0f, 0.5f);
}

TEST_F(BarrierParkSensorTest, ABarrierOfAnotherNameNeitherOpensNorCloses) {
  for (const char* name : {"ParkBarrier8", "parkbarrier", "ParkBarrier1", ""}) {
    SCOPED_TRACE(name);
    barrier->SetName(name);
    Enter(*car);
    EXPECT_TRUE(Playing().empty());
    Leave(*car);
    EXPECT_TRUE(Playing().empty());
  }
}

TEST_F(BarrierParkSensorTest, OnlyThePlayersCarSetsItOff) {
  SceneObject* traffic = MakeMover("TrafficCar", "Player");
  Enter(*traffic);
  EXPECT_TRUE(Playing().empty());
  Leave(*traffic);
  EXPECT_TRUE(Playing().empty());

  // A traffic car leaving while the player's car is still inside does not close the barrier.
  Enter(*car, -1.4f);
  Enter(*traffic, 1.4f);
  traffic->transform().SetPosition({40.0f, 0.0f, 0.0f});
  engine.RunFrames(3);
  EXPECT_EQ(Playing(), std::vector<std::string>{"BarrierParkAnim"});
}

}  // namespace
