// The driver's route shapes: corners rounded with arcs that stay between the legs they join, whatever
// the corner, back the way it came included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "autodrive/Routes.h"

namespace {

TEST(Routes, RoundedCornersStayBetweenTheirLegs) {
  struct Case {
    std::string name;
    std::vector<glm::vec2> points;
  };
  const std::vector<Case> cases = {
      {"straight on", {{0, 0}, {0, 40}, {0, 80}}},          {"a square corner", {{0, 0}, {0, 40}, {40, 40}}},
      {"a sharp corner", {{0, 0}, {0, 40}, {5, 0}}},        {"back the way it came", {{0, 0}, {0, 40}, {0, 0}}},
      {"back past its start", {{0, 0}, {0, 40}, {0, -20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glm::vec2 lo = c.points.front(), hi = lo;
    for (const glm::vec2& p : c.points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    const std::vector<glm::vec2> out = autodrive::SmoothCorners(c.points, 9.0f);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out.front(), c.points.front());
    EXPECT_EQ(out.back(), c.points.back());
    for (const glm::vec2& p : out) {
      EXPECT_GE(p.x, lo.x - 1e-3f);
      EXPECT_GE(p.y, lo.y - 1e-3f);
      EXPECT_LE(p.x, hi.x + 1e-3f);
      EXPECT_LE(p.y, hi.y + 1e-3f);
    }
  }
}

}  // namespace
