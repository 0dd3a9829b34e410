/*
 * Checks that each draw of the bay manager moves the bay and the route target to one row of a
 * 100-row place table, and that a table of another length moves nothing. Build wires a manager to
 * a bay and a target, the first frame makes the opening draw, and ParkAgainInstantiate makes the
 * later ones. The row drawn is read from the manager's one-based a, which stays 0 as long as
 * nothing was drawn. The last test reaches the same draw through other components.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <set>

#include "parking/CrashManager.h"
#include "parking/ParkForPrefab.h"
#include "parking/ParkingManager.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace {

using parking::ParkingPlace;
using platform::SceneObject;
using platform::Transform;

// Distinct places with the headings that matter: row 1 with its X angle of -90.00001, and rows whose
// heading runs past 360 (3441 in rows 96..99).
std::vector<ParkingPlace> TestPlaces() {
  std::vector<ParkingPlace> places;
  for (int n = 1; n <= 100; ++n) {
    const float f = static_cast<float>(n);
    // Row 3, for example, has its bay at (30, -3.6, -3), heading 111 and target (35, -4, -8). The
    // x values differ from row to row, so a position identifies its row.
    places.push_back({{f * 10.0f, -3.6f, -f}, f * 37.0f, -90.0f, {f * 10.0f + 5.0f, -4.0f, -f - 5.0f}});
  }
  places[0] = {{71.03f, -3.6f, -187.17f}, -66.576f, -90.00001f, {83.41f, -4.0f, -185.96f}};
  for (int n = 96; n <= 99; ++n) places[static_cast<std::size_t>(n - 1)].heading = 3441.0f;
  return places;
}

// Same orientation: the two unit quaternions are equal up to sign.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

class ParkingManagerTest : public testsupport::EngineTest {
 protected:
  parking::ParkingManager& Build(std::vector<ParkingPlace> places) {
    // Held until Build returns, so the references and places are filled in while authoring is
    // still open.
    auto authoring = scene().BeginAuthoring();
    bay = &scene().CreateObject("Bay");
    bay->transform().SetPosition({1, 2, 3});
    target = &scene().CreateObject("Target");
    auto& m = scene().CreateObject("ParkingMANAGER").AddComponent<parking::ParkingManager>();
    m.parkingSpot = *bay;
    m.target = *target;
    m.places = std::move(places);
    return m;
  }
  SceneObject* bay = nullptr;
  SceneObject* target = nullptr;
};

TEST_F(ParkingManagerTest, EveryDrawPutsBayAndTargetOnItsRow) {
  auto& manager = Build(TestPlaces());
  // A copy, so the expected rows don't depend on the manager's own table.
  const auto places = manager.places;
  engine.RunFrames(1);
  ASSERT_GE(manager.a, 1) << "the drive starts with a drawn bay";

  std::set<int> seen;
  // With even draws a given row is missed 3000 times with a chance of 0.99^3000, about 1e-13, so
  // the check for all 100 rows is not a matter of luck. The first pass checks the start-up draw.
  for (int draw = 0; draw < 3000; ++draw) {
    if (draw > 0) manager.ParkAgainInstantiate();
    const int a = manager.a;
    ASSERT_TRUE(a >= 1 && a <= 100) << a;
    seen.insert(a);
    const ParkingPlace& row = places[static_cast<std::size_t>(a - 1)];
    ASSERT_EQ(bay->transform().position(), row.bayWS) << "row " << a;
    ASSERT_EQ(target->transform().position(), row.targetWS) << "row " << a;
    // Orientations are compared, not angles, because one orientation has many Euler forms once a
    // heading passes 360.
    ASSERT_TRUE(SameRotation(bay->transform().rotation(), Transform::EulerRotation({row.xAngle, 0, row.heading})))
        << "row " << a;
  }
  EXPECT_EQ(seen.size(), 100u) << "every place comes up";
}

TEST_F(ParkingManagerTest, BayLiesFlatTurnedByTheHeadingModulo360) {
  auto& manager = Build(TestPlaces());
  engine.RunFrames(1);
  auto drawRow = [&](int n) {
    // The limit turns a row that never comes up into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 5000 && manager.a != n; ++i) manager.ParkAgainInstantiate();
    ASSERT_EQ(manager.a, n);
  };
  drawRow(96);
  const glm::quat heading3441 = bay->transform().rotation();
  // 3441 is 9 * 360 + 201.
  EXPECT_TRUE(SameRotation(heading3441, Transform::EulerRotation({-90.0f, 0.0f, 201.0f})));
  // The model's local up (its Z) ends up vertical.
  EXPECT_NEAR(std::abs((heading3441 * glm::vec3(0, 0, 1)).y), 1.0f, 1e-5f);

  drawRow(1);
  EXPECT_TRUE(SameRotation(bay->transform().rotation(), Transform::EulerRotation({-90.00001f, 0.0f, -66.576f})));
  EXPECT_EQ(bay->transform().position(), glm::vec3(71.03f, -3.6f, -187.17f));
  EXPECT_EQ(target->transform().position(), glm::vec3(83.41f, -4.0f, -185.96f));
}

TEST_F(ParkingManagerTest, ABrokenPlaceTableLeavesTheBayWhereItIs) {
  // An empty table, one row short and one row over: only exactly 100 rows are accepted.
  for (std::size_t rows : {std::size_t{0}, std::size_t{99}, std::size_t{101}}) {
    SCOPED_TRACE(rows);
    // A separate engine for each length gives each manager its own start-up and log.
    platform::Engine e(testsupport::TestEngineConfig());
    e.log().SetConsoleLevel(spdlog::level::err);
    platform::LogCapture capture(e.log());
    auto& s = e.activeScene();
    auto& spot = s.CreateObject("Bay");
    spot.transform().SetPosition({1, 2, 3});
    auto& m = s.CreateObject("ParkingMANAGER").AddComponent<parking::ParkingManager>();
    m.parkingSpot = spot;
    // The rows lie away from (1, 2, 3), so using even one of them would show in the bay's
    // position.
    m.places.assign(rows, ParkingPlace{{9, 9, 9}, 0, -90, {9, -4, 9}});
    e.RunFrames(1);
    // Both the start-up draw and an explicit request have to refuse the table.
    m.ParkAgainInstantiate();
    EXPECT_EQ(spot.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(m.a, 0);
    EXPECT_TRUE(capture.Contains("the bay stays where it is"));
  }
}

TEST_F(ParkingManagerTest, OthersAskForANewBayAndPlayAgain) {
  auto& manager = Build(TestPlaces());
  auto& car = scene().CreateObject("Car");
  car.SetTag("Player2");
  auto& crash = car.AddComponent<parking::CrashManager>();
  auto& asker = scene().CreateObject("Asker").AddComponent<parking::ParkForPrefab>();
  engine.RunFrames(15);  // past the managers' wait for the car
  ASSERT_EQ(manager.player.get(), &car);
  ASSERT_EQ(asker.parkingManager.get(), &manager.object());

  auto newDraw = [&](auto ask) {
    // No row has its target at the origin, so any move away from it proves a draw, even if the
    // same row comes up twice running.
    target->transform().SetPosition({0, 0, 0});
    ask();
    return target->transform().position() != glm::vec3(0, 0, 0);
  };
  EXPECT_TRUE(newDraw([&] { asker.parkForPrefab(); }));
  crash.crashInt = 2;
  EXPECT_TRUE(newDraw([&] { manager.CrashForPrefab(); }));
  EXPECT_EQ(crash.crashInt, 0) << "play again went through the car's CrashManager";
}

}  // namespace
