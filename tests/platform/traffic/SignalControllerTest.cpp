// The signals of a junction: the two groups' phases round the cycle (green 12 s, amber 3 s, all red
// 1 s, then the other group), the red flag only on red, the lamps lit through their own materials,
// the cycle frozen while the game is paused, and a light that follows `redWhile` instead.

#include <gtest/gtest.h>

#include <array>

#include "platform/core/Time.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/traffic/SignalController.h"
#include "platform/traffic/TrafficLight.h"
#include "support/EngineFixture.h"

namespace {

using platform::traffic::SignalController;
using platform::traffic::SignalPhase;
using platform::traffic::TrafficLight;

TEST(SignalControllerPhases, TheGroupsTakeTurnsWithAnAllRedBetween) {
  SignalController c;  // 12 s green, 3 s amber, 1 s all red: a 32 s cycle
  struct Row {
    float t;
    SignalPhase a, b;
  };
  constexpr std::array<Row, 9> rows{{{0.0f, SignalPhase::Green, SignalPhase::Red},
                                     {11.99f, SignalPhase::Green, SignalPhase::Red},
                                     {12.0f, SignalPhase::Amber, SignalPhase::Red},
                                     {15.0f, SignalPhase::Red, SignalPhase::Red},
                                     {16.0f, SignalPhase::Red, SignalPhase::Green},
                                     {28.0f, SignalPhase::Red, SignalPhase::Amber},
                                     {31.5f, SignalPhase::Red, SignalPhase::Red},
                                     {32.0f, SignalPhase::Green, SignalPhase::Red},
                                     {-4.0f, SignalPhase::Red, SignalPhase::Amber}}};
  EXPECT_FLOAT_EQ(c.cycleSeconds(), 32.0f);
  for (const Row& r : rows) {
    EXPECT_EQ(c.PhaseA(r.t), r.a) << "at " << r.t;
    EXPECT_EQ(c.PhaseB(r.t), r.b) << "at " << r.t;
  }
}

class SignalControllerTest : public testsupport::EngineTest {
 protected:
  TrafficLight& Head(const char* name) {
    auto& o = scene().CreateObject(name);
    auto& light = o.AddComponent<TrafficLight>();
    auto lamp = [&](const char* lampName) {
      auto& l = scene().CreateObject(lampName, &o);
      return platform::Ref<platform::render::MeshRenderer>(l.AddComponent<platform::render::MeshRenderer>(
          platform::render::MeshBuilder::Box({0.2f, 0.2f, 0.05f}), shared));
    };
    light.redLamp = lamp("Red");
    light.amberLamp = lamp("Amber");
    light.greenLamp = lamp("Green");
    return light;
  }
  static bool Lit(const platform::Ref<platform::render::MeshRenderer>& lamp) {
    return lamp->MaterialFor(0)->emissiveOn;
  }
  platform::render::MaterialRef shared = platform::render::NewMaterial({0.1f, 0.1f, 0.1f, 1.0f}, 0.5f, 32.0f);
};

TEST_F(SignalControllerTest, LampsLightThroughTheirOwnMaterialsAndThePauseHoldsTheCycle) {
  TrafficLight& north = Head("North");
  TrafficLight& east = Head("East");
  auto& c = scene().CreateObject("Junction").AddComponent<SignalController>();
  c.groupA.emplace_back(north);
  c.groupB.emplace_back(east);
  c.offset = 10.0f;
  engine.RunFrames(1);
  EXPECT_EQ(north.phase(), SignalPhase::Green);
  EXPECT_TRUE(Lit(north.greenLamp));
  EXPECT_FALSE(Lit(north.redLamp));
  EXPECT_TRUE(east.isRedPhase());
  EXPECT_TRUE(Lit(east.redLamp));
  EXPECT_FALSE(shared->emissiveOn) << "the shared material never changes";

  engine.RunFrames(3 * 60);  // 13 s in: amber is not red
  EXPECT_EQ(north.phase(), SignalPhase::Amber);
  EXPECT_FALSE(north.isRedPhase());
  EXPECT_TRUE(Lit(north.amberLamp));
  EXPECT_FALSE(Lit(north.greenLamp));

  engine.time().SetTimeScale(0.0f);
  engine.RunFrames(10 * 60);
  EXPECT_EQ(north.phase(), SignalPhase::Amber) << "paused, the cycle waits";
  engine.time().SetTimeScale(1.0f);
  engine.RunFrames(3 * 60);  // 16 s in: all red, then the other group's green
  EXPECT_TRUE(north.isRedPhase());
  EXPECT_EQ(east.phase(), SignalPhase::Green);
}

TEST_F(SignalControllerTest, ALightWithoutAControllerFollowsItsCondition) {
  TrafficLight& crossing = Head("Crossing");
  bool closed = false;
  crossing.redWhile = [&closed] { return closed; };
  engine.RunFrames(1);
  EXPECT_EQ(crossing.phase(), SignalPhase::Green);
  closed = true;
  engine.RunFrames(1);
  EXPECT_TRUE(crossing.isRedPhase());
  EXPECT_TRUE(Lit(crossing.redLamp));
}

}  // namespace
