// A drive recorded at the car and played back from the kept snapshot in a fresh world: the car goes
// through the same poses, bit for bit, at every step — forward, after a reset mid-drive, and after
// scrubbing back.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTestScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleBody.h"
#include "replay/DriveRecorder.h"
#include "replay/ReplayPlayer.h"
#include "support/EngineFixture.h"
#include "support/GenericCar.h"

namespace {

using namespace platform;
using platform::input::Key;
using platform::vehicle::VehicleBody;

struct Pose {
  glm::vec3 position;
  glm::quat rotation;
  // Compares bits, not values: 0.0 and -0.0 differ here, though == on floats calls them equal.
  // Going member by member keeps any padding in Pose out of it.
  bool operator==(const Pose& o) const {
    return std::memcmp(&position, &o.position, sizeof position) == 0 &&
           std::memcmp(&rotation, &o.rotation, sizeof rotation) == 0;
  }
};

Pose PoseOf(const VehicleBody& car) { return {car.transform().position(), car.transform().rotation()}; }

// The pose after every physics step of the world the car is in.
void CollectPoses(Engine& engine, VehicleBody& car, std::vector<Pose>& out) {
  // The callback after the step holds references, so the car and the vector must outlive the
  // stepping. One pose is added per physics step, not per frame.
  physics::PhysicsSystem::Of(engine)->WorldFor(car.scene()).AddStepHooks(nullptr, [&out, &car](float) {
    out.push_back(PoseOf(car));
  });
}

class ReplayDriveTest : public ::testing::Test {
 protected:
  ReplayDriveTest() : live(testsupport::TestEngineConfig()) {
    live.log().SetConsoleLevel(spdlog::level::warn);
    input = &platform::input::InputSystem::Install(live, false);
    physics::PhysicsSystem::Install(live);
    testsupport::MeshGround(live.activeScene(), 400.0f, 40);
    car = &testsupport::BuildGenericCar(live.activeScene(), {0, 0.5f, 0});
    car->object().AddComponent<vehicle::CarController>();
    recorder = &car->object().AddComponent<replay::DriveRecorder>();
    // Playback starts from a snapshot, so this spacing sets how far the kept part can fall short
    // of maxSteps.
    recorder->snapshotEverySteps = 50;
    // Hooked up before the first frame, so livePoses[i] is the pose after step i + 1.
    CollectPoses(live, *car, livePoses);
  }

  // Keys pressed before the call stay down through it, which is how the drive steers and
  // accelerates at once.
  void Hold(Key key, int frames) {
    input->scripted().KeyDown(key);
    live.RunFrames(frames);
    input->scripted().KeyUp(key);
  }

  // Out of the car park and round a corner, a stop, a reverse and a reset to a new place.
  void ScriptedDrive() {
    // With one step a frame the drive is 510 steps: 30 + 120 + 60 + 90 + 40 + 60 before the reset,
    // then 80 + 30. The seek targets further down rely on this length.
    live.RunFrames(30);
    Hold(Key::W, 120);
    input->scripted().KeyDown(Key::D);
    Hold(Key::W, 60);
    input->scripted().KeyUp(Key::D);
    Hold(Key::S, 90);
    live.RunFrames(40);
    Hold(Key::S, 60);
    // Moves the car directly, past the keys, so recorded inputs alone could not reproduce it.
    car->Teleport({20, 0.6f, 5}, glm::angleAxis(0.7f, glm::vec3(0, 1, 0)));
    input->scripted().KeyDown(Key::A);
    Hold(Key::W, 80);
    input->scripted().KeyUp(Key::A);
    live.RunFrames(30);
  }

  Engine live;
  platform::input::InputSystem* input = nullptr;
  VehicleBody* car = nullptr;
  replay::DriveRecorder* recorder = nullptr;
  std::vector<Pose> livePoses;
};

// A fresh engine holding only the ground and a car with nothing to drive it but a replay player.
struct Playback {
  Playback() : engine(testsupport::TestEngineConfig()) {
    engine.log().SetConsoleLevel(spdlog::level::warn);
    physics::PhysicsSystem::Install(engine);
    testsupport::MeshGround(engine.activeScene(), 400.0f, 40);
    // Far from where the recorded car started, so matching poses must come from the snapshot and
    // not from a shared start.
    car = &testsupport::BuildGenericCar(engine.activeScene(), {-50, 3, 40});
    player = &car->object().AddComponent<replay::ReplayPlayer>();
    CollectPoses(engine, *car, poses);
    engine.RunFrames(1);  // the car's first frame: awake, started, its physics built
    // Drops the pose of the warm-up frame, so poses[0] is the first replayed step.
    poses.clear();
  }
  Engine engine;
  VehicleBody* car = nullptr;
  replay::ReplayPlayer* player = nullptr;
  std::vector<Pose> poses;
};

TEST_F(ReplayDriveTest, PlaysBackTheLastStepsPoseForPoseFromTheirSnapshot) {
  recorder->maxSteps = 300;  // shorter than the drive: the kept part starts mid-drive
  ScriptedDrive();
  const int total = static_cast<int>(livePoses.size());
  replay::Replay r = recorder->Take();
  ASSERT_FALSE(r.keyframes.empty());
  EXPECT_EQ(r.keyframes.front().step, 0);
  EXPECT_LE(static_cast<int>(r.steps.size()), 300);
  EXPECT_GT(static_cast<int>(r.steps.size()), 300 - 50) << "starts at the last snapshot that fits";
  // The kept part ends with the drive, so this is how many steps were dropped. With snapshots at
  // multiples of 50, the first within 300 of the end at 510 is 250, which keeps 260 steps.
  const int offset = total - static_cast<int>(r.steps.size());
  ASSERT_GT(offset, 0);

  Playback play;
  ASSERT_TRUE(play.player->Play(r));
  while (play.player->StepOnce()) {}
  ASSERT_EQ(play.poses.size(), r.steps.size());
  int teleportStep = -1;
  for (std::size_t i = 0; i < r.steps.size(); ++i) {
    ASSERT_TRUE(play.poses[i] == livePoses[static_cast<std::size_t>(offset) + i])
        << "step " << i << " of " << r.steps.size() << " from " << offset << ": "
        << glm::distance(play.poses[i].position, livePoses[offset + i].position) << " m apart";
    // More than 5 m in one step is no driving speed (300 m/s at 60 steps a second), so it marks
    // the reset.
    if (i > 0 && glm::distance(livePoses[offset + i].position, livePoses[offset + i - 1].position) > 5.0f)
      teleportStep = static_cast<int>(i);
  }
  EXPECT_GT(teleportStep, 0) << "the reset lies inside the kept steps";
  EXPECT_GT(glm::distance(play.poses.front().position, play.poses.back().position), 10.0f) << "the car drove";
}

TEST_F(ReplayDriveTest, ScrubbingBackAndForthShowsThePosesOfPlayingThrough) {
  ScriptedDrive();
  replay::Replay r = recorder->Take();
  // Equal lengths mean nothing was dropped, so replay step k lines up with livePoses[k - 1].
  ASSERT_EQ(r.steps.size(), livePoses.size()) << "the whole drive is under a minute";

  Playback play;
  ASSERT_TRUE(play.player->Play(r));
  // Mixes jumps forward and back, the very start and the last step, 510.
  for (int target : {430, 120, 333, 0, 510, 7}) {
    play.player->Seek(target);
    EXPECT_EQ(play.player->step(), target);
    // After 120 steps the matching pose is livePoses[119]; at 0 no step has run, so there is none
    // to compare.
    if (target > 0) {
      EXPECT_TRUE(PoseOf(*play.car) == livePoses[static_cast<std::size_t>(target) - 1]) << target;
    }
  }
}

TEST_F(ReplayDriveTest, PlayingFreezesGameTimeAndGivesItBack) {
  ScriptedDrive();
  Playback play;
  // Not the default 1, so Stop must restore the value Play found.
  play.engine.time().SetTimeScale(0.5f);
  ASSERT_TRUE(play.player->Play(recorder->Take()));
  play.player->speed = 2.0f;
  play.engine.RunFrames(10);
  EXPECT_EQ(play.player->step(), 20) << "two steps a frame at 2x";
  EXPECT_EQ(play.engine.time().timeScale(), 0.0f);
  play.player->paused = true;
  play.engine.RunFrames(10);
  EXPECT_EQ(play.player->step(), 20);
  play.player->Stop();
  EXPECT_EQ(play.engine.time().timeScale(), 0.5f);
}

TEST(ReplayPlayerTest, RefusesAReplayWithoutAStartingSnapshot) {
  Playback play;
  platform::LogCapture capture(play.engine.log());
  replay::Replay r;
  // Steps without a keyframe: there are inputs, but no state to apply them to.
  r.steps.resize(10);
  EXPECT_FALSE(play.player->Play(r));
  EXPECT_TRUE(capture.Contains("no snapshot to start from"));
  EXPECT_FALSE(play.player->playing());
  // A refused replay must not leave the game frozen.
  EXPECT_EQ(play.engine.time().timeScale(), 1.0f);
}

}  // namespace
