// The back-up guide lines' ground paths: straight back with the wheels straight, and on the circle
// the steering sets, towards the side the wheels are turned, otherwise.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "driving/BackUpGuideLines.h"

namespace {

using driving::BackUpGuideLines;

const BackUpGuideLines::CarGeometry kCar{
    .rearAxleZ = -1.3f, .bumperZ = -2.2f, .wheelbase = 2.7f, .halfTrack = 0.8f, .groundY = 0.05f};

TEST(BackUpGuideLines, StraightWheelsRunStraightBackFromTheBumper) {
  for (int side : {-1, 1})
    for (float metres : {0.0f, 1.0f, 4.0f}) {
      const glm::vec3 p = BackUpGuideLines::RearWheelPath(kCar, 0.0f, side, metres);
      EXPECT_FLOAT_EQ(p.x, 0.8f * static_cast<float>(side));
      EXPECT_FLOAT_EQ(p.z, kCar.bumperZ - metres);
      EXPECT_FLOAT_EQ(p.y, kCar.groundY);
    }
}

TEST(BackUpGuideLines, TurnedWheelsBendThePathOntoTheTurningCircle) {
  const float steer = 25.0f;  // right
  const float radius = kCar.wheelbase / std::tan(glm::radians(steer));
  const glm::vec2 centre{radius, kCar.rearAxleZ};  // the rear axle turns about this point
  for (float metres : {0.5f, 2.0f, 4.0f}) {
    SCOPED_TRACE(metres);
    const glm::vec3 left = BackUpGuideLines::RearWheelPath(kCar, steer, -1, metres);
    const glm::vec3 right = BackUpGuideLines::RearWheelPath(kCar, steer, 1, metres);
    // Each wheel keeps its own radius, a half track either side of the axle's.
    EXPECT_NEAR(glm::distance(glm::vec2(left.x, left.z), centre), radius + kCar.halfTrack, 1e-3f);
    EXPECT_NEAR(glm::distance(glm::vec2(right.x, right.z), centre), radius - kCar.halfTrack, 1e-3f);
    EXPECT_GT(left.x + right.x, 0.0f) << "backing with the wheels turned right, the tail swings right";
    // Turned the other way, the path is the mirror image.
    const glm::vec3 mirrored = BackUpGuideLines::RearWheelPath(kCar, -steer, 1, metres);
    EXPECT_NEAR(mirrored.x, -left.x, 1e-4f);
    EXPECT_NEAR(mirrored.z, left.z, 1e-4f);
  }
  EXPECT_GT(BackUpGuideLines::RearWheelPath(kCar, steer, -1, 4.0f).x -
                BackUpGuideLines::RearWheelPath(kCar, steer, -1, 2.0f).x,
            BackUpGuideLines::RearWheelPath(kCar, steer, -1, 2.0f).x -
                BackUpGuideLines::RearWheelPath(kCar, steer, -1, 0.0f).x)
      << "the path bends more the further back it goes";
}

}  // namespace
