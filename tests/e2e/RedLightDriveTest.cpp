// A guarded junction approach in the city with a real car: a light set by hand, the bot driving up the
// right-hand lane. Through on red costs one fine and one hit, with the message on the HUD; through on
// green costs nothing; a car that stops with its nose on the line on red is not fined, and goes on
// free once the light turns green.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/RedLightGuards.h"
#include "content/city/Traffic.h"
#include "parking/RedLightCollision.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/traffic/TrafficLight.h"
#include "state/AdCurrencyTextUpdated.h"
#include "support/CityFixture.h"

namespace {

using platform::traffic::SignalPhase;

constexpr float kRunUp = 60.0f;  // from the car's start to the stop line
constexpr float kPast = 30.0f;   // from the stop line to where the bot stops
constexpr float kLineBeforeCentre = content::city::kStopLineFromJunction;

struct Approach {
  glm::vec2 junction{0.0f};
  glm::vec2 in{0.0f};  // unit, the way traffic drives in
};

// The light is set by hand, so the streets are empty and the junction is none of the signalled ones.
class RedLightDrive : public testsupport::CityTest {
 protected:
  RedLightDrive() : CityTest(NoTraffic()) {}

  // A junction approached along a street with room for the run-up and no other junction on the way.
  static std::optional<Approach> QuietApproach() {
    const auto& junctions = Layout().Junctions();
    for (const content::city::Street& street : Layout().Streets()) {
      const float length = glm::distance(street.fromXZ, street.toXZ);
      const glm::vec2 d = (street.toXZ - street.fromXZ) / length;
      for (glm::vec2 j : junctions) {
        bool signalled = false;
        for (const content::city::SignalSite& site : content::city::SignalSites(Layout()))
          if (glm::distance(site.centreXZ, j) < 1.0f) signalled = true;
        if (signalled) continue;
        const glm::vec2 rel = j - street.fromXZ;
        const float along = glm::dot(rel, d);
        if (std::abs(rel.x * d.y - rel.y * d.x) > 0.5f) continue;  // not on this street
        if (along < kRunUp + kLineBeforeCentre + 20.0f || along > length - kPast - 20.0f) continue;
        bool alone = true;
        for (glm::vec2 other : junctions) {
          const glm::vec2 r = other - j;
          const float a = glm::dot(r, d);
          if (other != j && std::abs(r.x * d.y - r.y * d.x) < 0.5f && a > -kRunUp - kLineBeforeCentre - 10.0f &&
              a < kPast + 10.0f)
            alone = false;
        }
        if (alone) return Approach{j, d};
      }
    }
    return std::nullopt;
  }

  void GuardApproach(const Approach& a) {
    approach = a;
    const content::city::RedLightGuardSite site = content::city::ApproachSite(a.junction, a.in);
    stopLine = site.stopLineXZ;
    platform::Scene& s = engine.activeScene();
    platform::SceneObject& lightObj = s.CreateObject("TestSignal");
    light = &lightObj.AddComponent<platform::traffic::TrafficLight>();
    content::city::RedLightHud hud;
    hud.message = s.FindIncludingInactive("RedLightText");
    ASSERT_NE(hud.message, nullptr);
    message = hud.message;
    hud.crashText = *Object("CrashText").GetComponent<platform::ui::Text>();
    hud.wallet = *Object("HudCanvas").GetComponent<state::AdCurrencyTextUpdated>();
    platform::SceneObject& guard =
        content::city::AddRedLightGuard(s, s.CreateObject("RedLightGuards"), site, lightObj, hud);
    volume = guard.FindChild("RedLightVolume")->GetComponent<platform::physics::BoxCollider>();
    engine.RunFrames(20);  // the volume finds the car
  }

  // The car in the lane `kRunUp` before the line; the bot's path ends `end` past it.
  void DriveUp(float end) {
    const glm::vec2 from = stopLine - approach.in * kRunUp;
    PutCar(from, glm::degrees(std::atan2(approach.in.x, approach.in.y)));
    bot->Follow({from, stopLine + approach.in * end}, 30.0f);
  }
  // Runs the bot to its stop; true when the message showed on the way.
  bool RunBot() {
    bool shown = false;
    EXPECT_TRUE(engine.RunUntil(
        [&] {
          shown = shown || message->activeSelf();
          return bot->done();
        },
        60 * 30));
    return shown;
  }
  // How far the front of the car's body is past the stop line.
  float NosePastLine() const {
    const auto* chassis = car->GetComponent<platform::physics::BoxCollider>();
    const glm::vec3 nose =
        car->transform().TransformPoint(chassis->center + glm::vec3(0.0f, 0.0f, 0.5f * chassis->size.z));
    return glm::dot(glm::vec2(nose.x, nose.z) - stopLine, approach.in);
  }
  float HalfLength() const { return 0.5f * car->GetComponent<platform::physics::BoxCollider>()->size.z; }
  int Money() { return prefs().GetInt("MoneyAmount"); }

  Approach approach;
  glm::vec2 stopLine{0.0f};
  platform::traffic::TrafficLight* light = nullptr;
  platform::SceneObject* message = nullptr;
  platform::physics::BoxCollider* volume = nullptr;
};

TEST_F(RedLightDrive, ThroughOnRedIsOneFineAndOneHitOnGreenNothingAndTheLineIsFree) {
  StartCity();
  const std::optional<Approach> found = QuietApproach();
  ASSERT_TRUE(found.has_value());
  GuardApproach(*found);
  EXPECT_FALSE(message->activeSelf()) << "hidden at the start";
  prefs().SetInt("MoneyAmount", 1000);
  platform::LogCapture capture(engine.log());

  light->SetPhase(SignalPhase::Red);
  DriveUp(kPast);
  EXPECT_TRUE(RunBot()) << "the red-light message showed";
  EXPECT_EQ(Money(), 800);
  EXPECT_EQ(Label("MoneyText"), "800");
  EXPECT_EQ(Crashes().crashInt, 1);
  EXPECT_EQ(Label("CrashText"), "1/3");
  EXPECT_EQ(capture.Count("Red Light -200"), 1u);
  EXPECT_FALSE(volume->enabled()) << "switched off behind the car";

  light->SetPhase(SignalPhase::Green);
  DriveUp(kPast);
  RunBot();
  EXPECT_EQ(Money(), 800);
  EXPECT_EQ(Crashes().crashInt, 1);

  // Stopped with the nose at the line on red, then on when it turns green.
  light->SetPhase(SignalPhase::Red);
  DriveUp(-HalfLength() - 0.3f);
  RunBot();
  engine.RunFrames(120);
  EXPECT_TRUE(volume->enabled()) << "armed while the car waits";
  EXPECT_NEAR(NosePastLine(), -0.3f, 0.6f) << "the car waits at the line";
  EXPECT_EQ(Money(), 800);
  light->SetPhase(SignalPhase::Green);
  engine.RunFrames(2);
  bot->Follow({stopLine - approach.in * HalfLength(), stopLine + approach.in * kPast}, 30.0f);
  RunBot();
  EXPECT_EQ(Money(), 800);
  EXPECT_EQ(Crashes().crashInt, 1);
  EXPECT_EQ(capture.Count("Red Light -200"), 1u);
}

}  // namespace
