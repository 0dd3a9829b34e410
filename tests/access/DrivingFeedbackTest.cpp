// The hit's and the flash's feedback: the controller rumbles (and the crash thuds) on each hit the
// crash counter counts, and on a speed camera's flash, and on nothing else.

#include <gtest/gtest.h>

#include <string>

#include "parking/CrashManager.h"
#include "parking/DrivingFeedback.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Behaviour.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collision.h"
#include "state/ContentNames.h"
#include "support/GameFixture.h"

namespace {

using platform::SceneObject;
using platform::input::InputSystem;

class DrivingFeedbackTest : public testsupport::GameTest {
 protected:
  DrivingFeedbackTest() : input(*backends.input) {}

  void Build(bool rumbleOn) {
    {
      auto authoring = scene().BeginAuthoring();
      SceneObject& car = scene().CreateObject("Car");
      car.SetTag(std::string(state::kPlayerCarTag));
      crash = &car.AddComponent<parking::CrashManager>();
      flash = &scene().CreateObject("SpeedCameraFlash");
      flash->SetActive(false);
      SceneObject& holder = scene().CreateObject("DrivingFeedback");
      feedback = &holder.AddComponent<parking::DrivingFeedback>();
      feedback->rumbleOn = rumbleOn;
      feedback->speedCameraFlash = *flash;
      thud = &holder.AddComponent<platform::audio::AudioSource>();
      thud->UseClip(platform::audio::ClipLibrary::kCrashThud);
      feedback->crashSound = *thud;
    }
    engine.RunFrames(20);  // the car is found
  }
  // A new contact of the car with an object of this tag, as the physics world reports it.
  void Touch(const std::string& tag) {
    SceneObject& other = scene().CreateObject("Other");
    other.SetTag(tag);
    platform::Collision contact;
    contact.object = &other;
    static_cast<platform::Behaviour&>(*crash).OnCollisionEnter(contact);
    engine.RunFrames(1);
  }
  std::size_t Rumbles() const { return input.rumbleRequests().size(); }

  InputSystem& input;
  parking::CrashManager* crash = nullptr;
  parking::DrivingFeedback* feedback = nullptr;
  platform::audio::AudioSource* thud = nullptr;
  SceneObject* flash = nullptr;
};

TEST_F(DrivingFeedbackTest, ACountedHitRumblesAndThudsAndAnUncountedOneDoesNot) {
  Build(true);
  Touch("Obstacle");
  ASSERT_EQ(Rumbles(), 1u) << "a counted hit";
  EXPECT_GT(input.rumbleRequests().back().low, 0.0f);
  EXPECT_GT(input.rumbleRequests().back().seconds, 0.0f);
  EXPECT_TRUE(thud->isPlaying());

  Touch("Obstacle");  // inside the counter's cool-down: not counted
  EXPECT_EQ(crash->crashInt, 1);
  EXPECT_EQ(Rumbles(), 1u);
  engine.RunFrames(70);
  Touch("Untagged");  // a kerb, a bay surface: not a hit
  EXPECT_EQ(Rumbles(), 1u);
  Touch("Player");  // another car
  EXPECT_EQ(Rumbles(), 2u);

  // The third hit ends the run and sets the count back to 0: it still counts, once.
  engine.RunFrames(70);
  Touch("Obstacle");
  EXPECT_EQ(crash->crashInt, 0);
  EXPECT_EQ(Rumbles(), 3u);
  engine.RunFrames(5);
  EXPECT_EQ(Rumbles(), 3u);
}

TEST_F(DrivingFeedbackTest, TheFlashRumblesOnceAsItComesOn) {
  Build(true);
  flash->SetActive(true);
  engine.RunFrames(10);
  EXPECT_EQ(Rumbles(), 1u);
  flash->SetActive(false);
  engine.RunFrames(2);
  EXPECT_EQ(Rumbles(), 1u);
}

TEST_F(DrivingFeedbackTest, SwitchedOffNothingRumblesButTheCrashStillSounds) {
  Build(false);
  Touch("Obstacle");
  flash->SetActive(true);
  engine.RunFrames(2);
  EXPECT_EQ(Rumbles(), 0u);
  EXPECT_TRUE(thud->isPlaying());
}

}  // namespace
