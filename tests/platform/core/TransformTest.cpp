#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "support/EngineFixture.h"

namespace {

using platform::Transform;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, eps)))
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y << ", "
      << expected.z << ")";
}

// Same orientation: q and -q are one rotation.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f); }

TEST(EulerTest, RotatesAboutZThenXThenY) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 input;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // a heading of 90 turns forward into right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch 90 points forward down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll 90 turns right into up
      {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},  // X first (up -> forward), then Y (forward -> right)
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // Z first (right -> up); Y leaves up alone
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // Z (right -> up), then X (up -> forward)
      {{-90, 0, 0}, {0, 0, 1}, {0, 1, 0}},  // a flat bay: its local Z points up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(Transform::EulerRotation(c.euler) * c.input, c.expected);
  }
}

TEST(EulerTest, AnglesRoundTripIntoZeroTo360) {
  const glm::vec3 cases[] = {{10, 20, 30}, {-30, 200, -45}, {89, 0, 0}, {0, 3441, 0}, {-90, 0, 0}, {45, 135, 270}};
  for (const glm::vec3& e : cases) {
    const glm::quat q = Transform::EulerRotation(e);
    const glm::vec3 back = Transform::EulerAnglesOf(q);
    SCOPED_TRACE(testing::Message() << back.x << "," << back.y << "," << back.z);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    ExpectSameRotation(Transform::EulerRotation(back), q);
  }
}

TEST(EulerTest, FlatOnGroundLaysTheMarkingFlatAndTurnsItByTheHeading) {
  for (float heading : {0.0f, -66.576f, 201.0f, 3441.0f}) {
    const glm::quat q = Transform::FlatOnGround(heading);
    ExpectNear(q * glm::vec3(0, 0, 1), {0, 1, 0});  // marking normal points up
    // The marking's local -Y is the bay's forward on the ground: the heading about the vertical.
    const float h = glm::radians(heading);
    ExpectNear(q * glm::vec3(0, -1, 0), {std::sin(h), 0, std::cos(h)});
  }
  ExpectSameRotation(Transform::FlatOnGround(3441.0f), Transform::FlatOnGround(201.0f));
  ExpectSameRotation(Transform::FlatOnGround(-66.576f, -90.00001f), Transform::FlatOnGround(-66.576f));
}

class TransformTest : public testsupport::EngineTest {};

TEST_F(TransformTest, WorldAndLocalThroughAParentChain) {
  auto& car = scene().CreateObject("Car");
  auto& wheel = scene().CreateObject("Wheel", &car);
  Transform& c = car.transform();
  Transform& w = wheel.transform();
  c.SetPosition({10, 0, 5});
  c.SetEulerAngles({0, 90, 0});
  c.SetLocalScale({2, 2, 2});
  w.SetLocalPosition({1, 0, 0});

  ExpectNear(w.position(), {10, 0, 3});  // right of a car facing +X is -Z, doubled by the scale
  ExpectNear(w.forward(), {1, 0, 0});
  ExpectNear(w.lossyScale(), {2, 2, 2});
  ExpectNear(c.InverseTransformPoint(w.position()), {1, 0, 0});

  c.SetPosition({0, 0, 0});  // children follow
  ExpectNear(w.position(), {0, 0, -2});

  w.SetPosition({4, 1, 0});  // a world position set through the parent
  ExpectNear(w.localPosition(), {0, 0.5f, 2});
  ExpectNear(w.position(), {4, 1, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
  auto& a = scene().CreateObject("A");
  auto& b = scene().CreateObject("B");
  a.transform().SetPosition({5, 0, 0});
  a.transform().SetEulerAngles({0, 90, 0});
  b.transform().SetPosition({5, 0, 1});

  b.transform().SetParent(&a.transform());
  ExpectNear(b.transform().position(), {5, 0, 1});
  ExpectSameRotation(b.transform().rotation(), glm::identity<glm::quat>());

  b.transform().SetParent(nullptr, false);
  ExpectNear(b.transform().position(), b.transform().localPosition());

  b.transform().SetParent(&a.transform());
  a.transform().SetParent(&b.transform());  // a cycle: refused
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
  EXPECT_TRUE(b.transform().IsChildOf(a.transform()));
}

TEST_F(TransformTest, ParentingDecidesActiveInHierarchy) {
  auto& panel = scene().CreateObject("Panel");
  auto& button = scene().CreateObject("Button");
  panel.SetActive(false);
  button.transform().SetParent(&panel.transform());
  EXPECT_FALSE(button.activeInHierarchy());
  button.transform().SetParent(nullptr);
  EXPECT_TRUE(button.activeInHierarchy());
}

}  // namespace
