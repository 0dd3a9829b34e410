// Reduced camera motion: the chase view keeps straight behind the car through a turn with no lag,
// and the parking view over the bay comes in one cut, where the standard view swings and rises.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "driving/CameraOrbit.h"
#include "driving/ChaseRig.h"
#include "state/ContentNames.h"
#include "support/EngineFixture.h"

namespace {

class ReducedCameraMotionTest : public testsupport::EngineTest {
 protected:
  void Build(bool reduced) {
    auto authoring = scene().BeginAuthoring();
    car = &scene().CreateObject("Car");
    car->SetTag(std::string(state::kPlayerCarTag));
    bay = &scene().CreateObject("Bay");
    bay->transform().SetPosition({0.0f, 0.0f, 200.0f});  // far off until moved
    platform::SceneObject& pivot = scene().CreateObject("CameraPivot");
    orbit = &scene().CreateObject("MainCamera", &pivot).AddComponent<driving::CameraOrbit>();
    rig = &pivot.AddComponent<driving::ChaseRig>();
    rig->orbit = *orbit;
    rig->target = *car;
    rig->bay = *bay;
    rig->reducedMotion = reduced;
  }
  float Yaw() const { return orbit->_LocalRotation.x; }

  platform::SceneObject* car = nullptr;
  platform::SceneObject* bay = nullptr;
  driving::CameraOrbit* orbit = nullptr;
  driving::ChaseRig* rig = nullptr;
};

// The frame after the car turns, and after it stops by the bay: where the view stands.
struct Case {
  const char* name;
  bool reduced;
  bool atOnce;  // behind the car, and in the parking view, at once
};

class ReducedCameraMotionCases : public ReducedCameraMotionTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ReducedCameraMotionCases, TheViewTurnsWithTheCarAndComesToTheParkingView) {
  const Case c = GetParam();
  Build(c.reduced);
  engine.RunFrames(10);
  car->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  engine.RunFrames(1);
  EXPECT_EQ(std::abs(std::remainder(Yaw() - 90.0f, 360.0f)) < 0.5f, c.atOnce) << "yaw " << Yaw();

  bay->transform().SetPosition({5.0f, 0.0f, 0.0f});
  engine.RunFrames(1);
  EXPECT_EQ(rig->parkBlend() == 1.0f, c.atOnce) << "blend " << rig->parkBlend();
  engine.RunFrames(240);
  EXPECT_GT(rig->parkBlend(), 0.95f) << "both end in the parking view";
  EXPECT_NEAR(std::remainder(Yaw() - 90.0f, 360.0f), 0.0f, 0.5f) << "and behind the car";
}

INSTANTIATE_TEST_SUITE_P(StandardAndReduced, ReducedCameraMotionCases,
                         ::testing::Values(Case{"Standard", false, false}, Case{"Reduced", true, true}),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
