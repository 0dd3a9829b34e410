// The red-light rule on one guarded approach, through real physics: the guard's two volumes on a
// street, its light set by hand, the HUD's message, counter and wallet, and the car of the parking
// scene (a weightless body moved by setting its Transform) with its CrashManager.

#include <gtest/gtest.h>

#include <string>

#include "content/city/CityLayout.h"
#include "content/city/RedLightGuards.h"
#include "content/ui/RedLightMessage.h"
#include "content/ui/Widgets.h"
#include "parking/ParkingLayers.h"
#include "parking/ParkingSceneFixture.h"
#include "parking/RedLightCollision.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/traffic/TrafficLight.h"
#include "state/AdCurrencyTextUpdated.h"
#include "state/SavedKeys.h"

namespace {

using platform::LogCapture;
using platform::SceneObject;
using platform::traffic::SignalPhase;

class RedLightTest : public testsupport::ParkingSceneTest {
 protected:
  // Where the car's centre stands along the approach (the stop line at z 0, traffic driving +z; the
  // car is 4.2 m long).
  static constexpr float kFarBack = -40.0f;
  static constexpr float kOnApproach = -8.0f;  // inside the activation volume
  static constexpr float kAtTheLine = -2.1f;   // its nose on the stop line
  static constexpr float kOverTheLine = 4.0f;  // across the line, in the red-light volume
  static constexpr float kWellPast = 20.0f;
  static constexpr float kTrafficWaits = -70.0f;  // clear of the player's car wherever it stands

  RedLightTest() { platform::anim::AnimationSystem::Install(engine); }

  void BuildGuard(bool withLight = true) {
    Build();
    platform::Scene& s = scene();
    auto authoring = s.BeginAuthoring();
    SceneObject& lightObj = s.CreateObject("TrafficLight");
    if (withLight) light = &lightObj.AddComponent<platform::traffic::TrafficLight>();
    SceneObject& canvas = content::ui::MakeCanvas(s, {.name = "RedLightCanvas"}).object();
    message = &content::ui::MakeRedLightMessage(canvas, parking::RedLightCollision::kFine);
    auto& walletObj = s.CreateObject("Wallet");
    wallet = &walletObj.AddComponent<state::AdCurrencyTextUpdated>();
    moneyLabel = &s.CreateObject("MoneyText", &walletObj).AddComponent<platform::ui::Text>("");
    wallet->moneyText = *moneyLabel;
    wallet->rubiesText = s.CreateObject("RubiesText", &walletObj).AddComponent<platform::ui::Text>("");
    guard = &content::city::AddRedLightGuard(
        s, s.CreateObject("Junction"), {.stopLineXZ = {0.0f, 0.0f}, .direction = {0.0f, 1.0f}, .halfWidth = 3.5f},
        lightObj, {.message = message, .crashText = *crashLabel, .wallet = *wallet});
    redLight = guard->FindChild("RedLightVolume")->GetComponent<parking::RedLightCollision>();
    PutCar(kFarBack);
  }

  // Stands `o` with its centre `z` along the approach, in the middle of the incoming half.
  void Stand(SceneObject& o, float z) {
    o.transform().SetPosition({0.0f, content::city::kStreetY, z});
    engine.RunFrames(3);
  }
  void PutCar(float z) { Stand(*car, z); }
  void SetLight(SignalPhase phase) {
    light->SetPhase(phase);
    engine.RunFrames(1);
  }
  // Up to the line and over it, as a car does that does not stop.
  void RunThrough() {
    PutCar(kFarBack);
    PutCar(kOnApproach);
    PutCar(kOverTheLine);
    PutCar(kWellPast);
  }
  bool VolumeOn() const { return redLight->thisCollider->enabled(); }
  int Money() { return prefs().GetInt(state::keys::MoneyAmount); }

  platform::traffic::TrafficLight* light = nullptr;
  SceneObject* message = nullptr;
  SceneObject* guard = nullptr;
  state::AdCurrencyTextUpdated* wallet = nullptr;
  platform::ui::Text* moneyLabel = nullptr;
  parking::RedLightCollision* redLight = nullptr;
};

TEST_F(RedLightTest, ArmsOnlyOnRedAndFinesOncePerEntry) {
  prefs().SetInt(state::keys::MoneyAmount, 1000);
  BuildGuard();
  StartDrive();
  EXPECT_FALSE(message->activeSelf()) << "hidden at the start";
  LogCapture capture(engine.log());

  // On green the approach arms nothing and the line costs nothing.
  SetLight(SignalPhase::Green);
  EXPECT_FALSE(redLight->ableToActivate);
  RunThrough();
  SetLight(SignalPhase::Amber);
  EXPECT_FALSE(redLight->ableToActivate) << "amber is not red";
  RunThrough();
  EXPECT_FALSE(capture.Contains("should enable"));
  EXPECT_EQ(Money(), 1000);
  EXPECT_EQ(crash->crashInt, 0);

  SetLight(SignalPhase::Red);
  EXPECT_TRUE(redLight->ableToActivate);
  EXPECT_FALSE(VolumeOn()) << "red alone does not switch the volume on";
  PutCar(kOnApproach);
  EXPECT_EQ(capture.Count("should enable"), 1u);
  EXPECT_TRUE(VolumeOn());
  PutCar(kOverTheLine);
  EXPECT_EQ(crash->crashInt, 1);
  EXPECT_EQ(crashLabel->text, "1/3");
  EXPECT_EQ(capture.Count("redlightbaaaa"), 1u);
  EXPECT_EQ(capture.Count("Red Light -200"), 1u);
  EXPECT_EQ(Money(), 800);
  EXPECT_EQ(redLight->moneyAmount, 1000) << "the balance as read before the fine";
  EXPECT_EQ(moneyLabel->text, "800") << "the wallet shows the fine at once";
  EXPECT_TRUE(message->activeSelf());

  // Staying in the volume fines nothing more; leaving switches it off.
  engine.RunFrames(30);
  EXPECT_EQ(Money(), 800);
  PutCar(kWellPast);
  EXPECT_EQ(capture.Count("GHGHJJF"), 1u);
  EXPECT_FALSE(VolumeOn());
  // Backing over the line into the switched-off volume, still on red, costs nothing.
  PutCar(kOverTheLine);
  EXPECT_EQ(Money(), 800);
  EXPECT_EQ(crash->crashInt, 1);
}

TEST_F(RedLightTest, ACarStoppedAtTheLineGoesOnFreeOnGreen) {
  prefs().SetInt(state::keys::MoneyAmount, 1000);
  BuildGuard();
  StartDrive();
  SetLight(SignalPhase::Red);
  PutCar(kOnApproach);
  PutCar(kAtTheLine);
  engine.RunFrames(60);
  EXPECT_TRUE(VolumeOn()) << "armed while the car waits";
  EXPECT_EQ(Money(), 1000) << "the nose on the line is not over it";

  SetLight(SignalPhase::Green);
  EXPECT_FALSE(VolumeOn());
  PutCar(kOverTheLine);
  PutCar(kWellPast);
  EXPECT_EQ(Money(), 1000);
  EXPECT_EQ(crash->crashInt, 0);
}

TEST_F(RedLightTest, EachRedLightIsAHitAndTheThirdEndsTheRun) {
  prefs().SetInt(state::keys::MoneyAmount, 100);
  BuildGuard();
  StartDrive();
  SetLight(SignalPhase::Red);
  RunThrough();
  RunThrough();
  EXPECT_EQ(Money(), -300) << "two red lights cost 400, below zero too";
  EXPECT_EQ(moneyLabel->text, "-300");
  EXPECT_EQ(crash->crashInt, 2);
  EXPECT_EQ(crashLabel->text, "2/3");
  EXPECT_FALSE(gameOver->activeSelf());

  RunThrough();
  EXPECT_EQ(crashLabel->text, "3/3");
  EXPECT_EQ(crash->crashInt, 0);
  EXPECT_TRUE(gameOver->activeSelf());
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_EQ(Money(), -500);
}

TEST_F(RedLightTest, AfterAParkingRewardTheFineComesOffTheNewBalance) {
  prefs().SetInt(state::keys::MoneyAmount, 1000);
  BuildGuard();
  StartDrive();
  DriveInto();  // into the bay
  PressHandbrake();
  engine.RunFrames(1);
  ASSERT_EQ(Money(), 6000);
  SetLight(SignalPhase::Red);
  RunThrough();
  EXPECT_EQ(Money(), 5800);
  EXPECT_EQ(crash->crashInt, 1);
}

TEST_F(RedLightTest, TheMessageHidesAtTheEndOfItsClip) {
  BuildGuard();
  StartDrive();
  SetLight(SignalPhase::Red);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    RunThrough();
    ASSERT_TRUE(message->activeSelf());
    auto* clip = message->GetComponent<platform::anim::Animation>();
    EXPECT_TRUE(clip->IsPlaying(content::ui::kRedLightMessageClip)) << "shown, it fades in";
    engine.RunFrames(static_cast<int>(content::ui::kRedLightMessageSeconds * 60.0f) - 20);
    EXPECT_TRUE(message->activeSelf()) << "held";
    engine.RunFrames(20);
    EXPECT_FALSE(message->activeSelf()) << "gone at the clip's end";
  }
}

TEST_F(RedLightTest, ATrafficCarNeitherArmsNorSetsOffTheVolumes) {
  prefs().SetInt(state::keys::MoneyAmount, 1000);
  BuildGuard();
  SceneObject* traffic = nullptr;
  {
    auto authoring = scene().BeginAuthoring();
    traffic = &scene().CreateObject("TrafficCar");
    traffic->SetLayer(parking::kTrafficCarLayer);
    traffic->SetTag("Player");
    traffic->AddComponent<platform::physics::BoxCollider>().size = {1.8f, 1.4f, 4.2f};
    traffic->AddComponent<platform::physics::Rigidbody>().useGravity = false;
    traffic->transform().SetPosition({0.0f, content::city::kStreetY, kTrafficWaits});
  }
  StartDrive();
  SetLight(SignalPhase::Red);
  LogCapture capture(engine.log());
  Stand(*traffic, kOnApproach);
  EXPECT_FALSE(VolumeOn());
  EXPECT_FALSE(capture.Contains("should enable"));
  Stand(*traffic, kTrafficWaits);

  // Armed by the player's car waiting at the line, the volume ignores the traffic car crossing it.
  PutCar(kOnApproach);
  PutCar(kAtTheLine);
  ASSERT_TRUE(VolumeOn());
  Stand(*traffic, kOverTheLine);
  Stand(*traffic, kWellPast);
  EXPECT_TRUE(VolumeOn()) << "nothing left it";
  EXPECT_EQ(Money(), 1000);
  EXPECT_EQ(crash->crashInt, 0);
  EXPECT_FALSE(capture.Contains("redlightbaaaa"));
}

TEST_F(RedLightTest, AnApproachWithoutItsLightIsNeverRed) {
  prefs().SetInt(state::keys::MoneyAmount, 1000);
  LogCapture capture(engine.log());
  BuildGuard(false);
  StartDrive();
  RunThrough();
  RunThrough();
  std::size_t warnings = 0;
  for (const auto& line : capture.Lines()) warnings += line.text.find("no traffic light to read") != std::string::npos;
  EXPECT_EQ(warnings, 1u) << "said once";
  EXPECT_FALSE(capture.Contains("should enable"));
  EXPECT_EQ(Money(), 1000);
}

}  // namespace
