// The drivable surface: every bay takes the largest car level, the way in from the street has no step
// and no steep slope, the surface never jumps at a pad's edge (a higher pad's ramp never rises above
// a lower pad's top), and the streets and open ground are flat at street level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "content/city/CityLayout.h"
#include "support/SharedCity.h"

namespace {

namespace city = content::city;

glm::vec2 Ground(const glm::vec3& p) { return {p.x, p.z}; }

// The largest car of the catalogue.
constexpr float kTrack = 1.7f;
constexpr float kWheelbase = 3.3f;

class CitySurfaceTest : public testsupport::SharedCity<> {};

TEST_F(CitySurfaceTest, TheLargestCarStandsLevelInEveryBay) {
  for (const city::Place& p : Layout().places()) {
    const glm::vec2 centre = Ground(p.bayWS);
    const glm::vec2 along = city::BayLengthAxis(p);
    const glm::vec2 across = city::BayWidthAxis(p);
    for (float side : {-0.5f, 0.5f})
      for (float end : {-0.5f, 0.5f}) {
        const glm::vec2 wheel = centre + across * (side * kTrack) + along * (end * kWheelbase);
        EXPECT_NEAR(Layout().SurfaceHeightAt(wheel), p.bayWS.y, 0.01f) << "place " << p.number;
      }
    // The whole marking too: a car parked off-centre still stands level.
    for (float side : {-0.5f, 0.5f})
      for (float end : {-0.5f, 0.5f}) {
        const glm::vec2 corner = centre + across * (side * city::kBayWidth) + along * (end * city::kBayLength);
        EXPECT_NEAR(Layout().SurfaceHeightAt(corner), p.bayWS.y, 0.01f) << "place " << p.number;
      }
  }
}

TEST_F(CitySurfaceTest, TheWayIntoEveryBayHasNoStepAndNoSteepSlope) {
  constexpr float kStep = 0.25f;
  for (int n = 1; n <= city::kPlaceCount; ++n) {
    const city::Access& a = Layout().AccessTo(n);
    EXPECT_FLOAT_EQ(a.targetWS.y, Layout().SurfaceHeightAt(Ground(a.targetWS))) << n;
    EXPECT_FLOAT_EQ(a.approachWS.y, Layout().SurfaceHeightAt(Ground(a.approachWS))) << n;
    EXPECT_FLOAT_EQ(a.bayCentreWS.y, Layout().PlaceAt(n).bayWS.y) << n;
    const glm::vec2 legs[] = {Ground(a.roadPointWS), Ground(a.targetWS), Ground(a.approachWS), Ground(a.bayCentreWS)};
    std::vector<float> heights;
    for (int leg = 0; leg < 3; ++leg) {
      const float length = glm::length(legs[leg + 1] - legs[leg]);
      const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
      for (int i = leg == 0 ? 0 : 1; i <= steps; ++i)
        heights.push_back(Layout().SurfaceHeightAt(glm::mix(legs[leg], legs[leg + 1], static_cast<float>(i) / steps)));
    }
    float worstStep = 0.0f;
    float worstSlope = 0.0f;
    for (std::size_t i = 1; i < heights.size(); ++i)
      worstStep = std::max(worstStep, std::abs(heights[i] - heights[i - 1]));
    // Slope over 2 m, about a wheelbase.
    for (std::size_t i = 8; i < heights.size(); ++i)
      worstSlope = std::max(worstSlope, std::abs(heights[i] - heights[i - 8]) / (8 * kStep));
    EXPECT_LE(worstStep, 0.03f) << "place " << n;
    EXPECT_LE(worstSlope, 0.15f) << "place " << n;
  }
}

TEST_F(CitySurfaceTest, NoStepAtTheEdgeOfAnyPadTop) {
  // Just inside and just outside the top, all the way round: a ramp of a higher pad that still stood
  // above a lower pad's top would show here as a step at the lower top's edge.
  const glm::vec2 half((city::kBayWidth + 3.0f) * 0.5f, (city::kBayLength + 4.0f) * 0.5f);
  for (const city::Place& p : Layout().places()) {
    const glm::vec2 centre = Ground(p.bayWS);
    const glm::vec2 u = city::BayWidthAxis(p);
    const glm::vec2 v = city::BayLengthAxis(p);
    float worst = 0.0f;
    for (float t = -1.0f; t <= 1.0f; t += 0.05f)
      for (const glm::vec2& edge : {glm::vec2(t, 1.0f), glm::vec2(t, -1.0f), glm::vec2(1.0f, t), glm::vec2(-1.0f, t)}) {
        const glm::vec2 local = edge * half;
        const glm::vec2 outward = glm::normalize(
            glm::vec2(std::abs(edge.x) == 1.0f ? edge.x : 0.0f, std::abs(edge.y) == 1.0f ? edge.y : 0.0f));
        const glm::vec2 in = centre + u * (local.x - outward.x * 0.02f) + v * (local.y - outward.y * 0.02f);
        const glm::vec2 out = centre + u * (local.x + outward.x * 0.02f) + v * (local.y + outward.y * 0.02f);
        worst = std::max(worst, std::abs(Layout().SurfaceHeightAt(in) - Layout().SurfaceHeightAt(out)));
      }
    EXPECT_LE(worst, 0.01f) << "place " << p.number;
  }
}

TEST_F(CitySurfaceTest, StreetsAndOpenGroundAreFlatAtStreetLevel) {
  float lowest = 0.0f;
  float highest = -100.0f;
  for (float z = -480.0f; z <= 850.0f; z += 4.0f)
    for (float x = -1050.0f; x <= 1250.0f; x += 4.0f) {
      const float h = Layout().SurfaceHeightAt({x, z});
      lowest = std::min(lowest, h);
      highest = std::max(highest, h);
    }
  EXPECT_EQ(lowest, city::kStreetY);
  EXPECT_LE(highest, -2.58f);
  for (const city::Street& s : Layout().Streets())
    EXPECT_EQ(Layout().SurfaceHeightAt((s.fromXZ + s.toXZ) * 0.5f), city::kStreetY);
  EXPECT_EQ(Layout().SurfaceHeightAt({5000.0f, -5000.0f}), city::kStreetY) << "far outside the city";
}

}  // namespace
