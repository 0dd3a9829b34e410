// The street grid and the ways it offers: straight streets covering the city and keeping off the bay
// pads, every place's road point on the street nearest its target, routes along the streets between
// any two places, junctions, safe points and the car's start in a lane.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/CityLayout.h"
#include "content/city/GroundRect.h"
#include "support/SharedCity.h"

namespace {

namespace city = content::city;
using content::city::GroundRect;

// World z lands in the y of the 2D point, so .y in the checks below is a ground coordinate and not
// a height.
glm::vec2 Ground(const glm::vec3& p) { return {p.x, p.z}; }

float DistanceToCentreline(const city::Street& s, glm::vec2 p) {
  return content::city::DistanceToSegment(p, s.fromXZ, s.toXZ);
}
// The carriageway of a street, its ends grown to cover the crossing squares.
GroundRect Carriageway(const city::Street& s) {
  GroundRect r = GroundRect::Along(s.fromXZ, s.toXZ, s.width * 0.5f);
  // Half a width more at each end, 7 m for a 14 m street, takes the rectangle to the far edge of a
  // street crossing at its end.
  r.half.y += s.width * 0.5f;
  return r;
}
// The level top reaches 1.5 m past the bay on each side and 2 m past each end. The half sizes must
// stay in the order of the two axes, width first.
GroundRect PadTop(const city::Place& p) {
  return {Ground(p.bayWS),
          city::BayWidthAxis(p),
          city::BayLengthAxis(p),
          {(city::kBayWidth + 3.0f) * 0.5f, (city::kBayLength + 4.0f) * 0.5f}};
}
// Heading 0 gives (0, 1), towards +z, and heading 90 gives (1, 0), towards +x.
glm::vec2 Along(float headingDegrees) {
  return {std::sin(glm::radians(headingDegrees)), std::cos(glm::radians(headingDegrees))};
}

// The helpers are static, so the captureless lambda in RoutesAroundOneJunction can call
// NearestCentreline.
class StreetGridTest : public testsupport::SharedCity<> {
 protected:
  static float NearestCentreline(glm::vec2 p) {
    float best = 1e9f;
    for (const city::Street& s : Layout().Streets()) best = std::min(best, DistanceToCentreline(s, p));
    return best;
  }

  // Checks `route` runs along street centrelines from `from` to `to`; returns its length.
  static float CheckRoute(const std::vector<glm::vec2>& route, glm::vec2 from, glm::vec2 to) {
    // ASSERT needs a void function, so the size is tested a second time to return before front()
    // and back() touch an empty route.
    EXPECT_GE(route.size(), 2u);
    if (route.size() < 2) return 0.0f;
    EXPECT_LT(glm::length(route.front() - from), 1e-3f);
    EXPECT_LT(glm::length(route.back() - to), 1e-3f);
    float length = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i) {
      const glm::vec2 a = route[i - 1];
      const glm::vec2 b = route[i];
      // Both ends of a leg must lie on the same street and agree exactly in the coordinate that
      // street holds constant. A diagonal cutting the corner between two streets therefore fails,
      // though each of its ends is on a centreline.
      const bool onOneStreet =
          std::any_of(Layout().Streets().begin(), Layout().Streets().end(), [&](const city::Street& s) {
            return DistanceToCentreline(s, a) < 1e-3f && DistanceToCentreline(s, b) < 1e-3f &&
                   (s.fromXZ.x == s.toXZ.x ? a.x == b.x : a.y == b.y);
          });
      EXPECT_TRUE(onOneStreet) << "leg " << i << " leaves the streets";
      EXPECT_GT(glm::length(b - a), 0.0f) << "repeated point";
      length += glm::length(b - a);
    }
    return length;
  }

  // A pose facing along a street, in its right-hand lane, clear of crossings and pads.
  static void ExpectInLane(const city::Pose& pose) {
    const glm::vec2 p = Ground(pose.positionWS);
    const glm::vec2 forward = Along(pose.heading);
    // For heading 0, forward is (0, 1) and right is (1, 0).
    const glm::vec2 right(forward.y, -forward.x);
    EXPECT_EQ(pose.positionWS.y, city::kStreetY);
    bool inLane = false;
    for (const city::Street& s : Layout().Streets()) {
      const glm::vec2 dir = glm::normalize(s.toXZ - s.fromXZ);
      // Skips streets more than about 0.8 degrees off the heading. The absolute value keeps
      // streets stored in the opposite direction to travel.
      if (std::abs(glm::dot(dir, forward)) < 0.9999f) continue;
      // Measured to the car's own right, so the right-hand lane is positive whichever way it
      // drives. In a 14 m street that lane runs from 0 to 7 m; the bounds allow 2 m either side of
      // its middle at 3.5 m.
      const float lateral = glm::dot(p - s.fromXZ, right);
      const float along = glm::dot(p - s.fromXZ, dir);
      inLane = inLane || (lateral > 1.5f && lateral < 5.5f && along >= 0.0f && along <= glm::length(s.toXZ - s.fromXZ));
    }
    EXPECT_TRUE(inLane) << p.x << ", " << p.y << " heading " << pose.heading;
    // Twice the 7 m half width of a street, which puts the pose well outside the crossing square.
    for (const glm::vec2 j : Layout().Junctions()) EXPECT_GT(glm::length(j - p), 14.0f) << "on a crossing";
    // Nine samples over a 10 m square, compared exactly: the foot of a pad's ramp under one of
    // them fails.
    for (float dx : {-5.0f, 0.0f, 5.0f})
      for (float dz : {-5.0f, 0.0f, 5.0f}) EXPECT_EQ(Layout().SurfaceHeightAt(p + glm::vec2(dx, dz)), city::kStreetY);
  }
};

TEST_F(StreetGridTest, StraightStreetsCoverTheCityAndKeepOffThePads) {
  // Keyed by the constant coordinate, so several pieces of street on one line count once.
  std::set<float> northSouth, eastWest;
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const city::Street& s : Layout().Streets()) {
    EXPECT_EQ(s.width, 14.0f);
    // Stops the test here, because the sorting below takes any street that is not north-south for
    // an east-west one.
    ASSERT_TRUE(s.fromXZ.x == s.toXZ.x || s.fromXZ.y == s.toXZ.y) << "axis-aligned";
    (s.fromXZ.x == s.toXZ.x ? northSouth : eastWest).insert(s.fromXZ.x == s.toXZ.x ? s.fromXZ.x : s.fromXZ.y);
    lo = glm::min(lo, glm::min(s.fromXZ, s.toXZ));
    hi = glm::max(hi, glm::max(s.fromXZ, s.toXZ));
    for (const city::Place& p : Layout().places())
      EXPECT_GT(content::city::Distance(Carriageway(s), PadTop(p)), 0.0f) << "place " << p.number << " on a street";
  }
  EXPECT_GE(northSouth.size(), 8u);
  EXPECT_LE(northSouth.size(), 10u);
  EXPECT_GE(eastWest.size(), 8u);
  EXPECT_LE(eastWest.size(), 10u);
  EXPECT_EQ(lo, glm::vec2(-1050.0f, -480.0f));
  EXPECT_EQ(hi, glm::vec2(1250.0f, 850.0f));
}

TEST_F(StreetGridTest, EveryRoadPointIsOnTheStreetNearestItsTarget) {
  for (int n = 1; n <= city::kPlaceCount; ++n) {
    const city::Access& a = Layout().AccessTo(n);
    const glm::vec2 road = Ground(a.roadPointWS);
    EXPECT_LT(NearestCentreline(road), 1e-3f) << "place " << n;
    // Compares distances, not points, so either street will do when two are equally near the
    // target.
    EXPECT_NEAR(glm::length(Ground(a.targetWS) - road), NearestCentreline(Ground(a.targetWS)), 1e-3f) << "place " << n;
    EXPECT_EQ(a.roadPointWS.y, Layout().SurfaceHeightAt(road)) << "place " << n;
  }
}

TEST_F(StreetGridTest, RoutesRunAlongTheStreetsBetweenAnyTwoPlaces) {
  // Each unordered pair is taken once and routed both ways: 4950 pairs for 100 places.
  for (int i = 1; i <= city::kPlaceCount; ++i)
    for (int j = i + 1; j <= city::kPlaceCount; ++j) {
      SCOPED_TRACE(testing::Message() << "from place " << i << " to " << j);
      const glm::vec2 from = Ground(Layout().AccessTo(i).roadPointWS);
      const glm::vec2 to = Ground(Layout().AccessTo(j).roadPointWS);
      // Two places can have the same road point, as 13 and 14 do with their identical targets;
      // there is no leg to check between them.
      if (glm::length(from - to) < 1e-3f) continue;
      const float there = CheckRoute(Layout().RouteAlongStreets(from, to), from, to);
      const float back = CheckRoute(Layout().RouteAlongStreets(to, from), to, from);
      EXPECT_NEAR(there, back, 0.01f) << "the shortest way is as long both ways";
      // On axis-aligned streets no route is shorter than the sum of the x and z distances: 300 m
      // across and 400 m up needs at least 700 m.
      EXPECT_GE(there + 1e-3f, std::abs(to.x - from.x) + std::abs(to.y - from.y));
    }
}

TEST_F(StreetGridTest, RoutesAroundOneJunction) {
  // A junction with streets running north and east out of it.
  const auto& junctions = Layout().Junctions();
  const auto found = std::find_if(junctions.begin(), junctions.end(), [](glm::vec2 j) {
    return NearestCentreline(j + glm::vec2(0.0f, 40.0f)) < 1e-3f &&
           NearestCentreline(j + glm::vec2(40.0f, 0.0f)) < 1e-3f;
  });
  ASSERT_NE(found, junctions.end());
  const glm::vec2 j = *found;
  const glm::vec2 north = j + glm::vec2(0.0f, 40.0f);
  const glm::vec2 east = j + glm::vec2(40.0f, 0.0f);
  const std::vector<glm::vec2> turn = Layout().RouteAlongStreets(north, east);
  // North, corner, east. It must be an ASSERT, as the next line indexes the route.
  ASSERT_EQ(turn.size(), 3u);
  EXPECT_EQ(turn[1], j);
  // Straight on along one street: no corner; from off the street: from the nearest street point.
  EXPECT_EQ(Layout().RouteAlongStreets(north, j + glm::vec2(0.0f, 10.0f)).size(), 2u);
  // 5 m beside the north arm but 40 m from the crossing street, so the nearest centreline point is
  // north itself.
  const std::vector<glm::vec2> offStreet = Layout().RouteAlongStreets(north + glm::vec2(5.0f, 0.0f), east);
  EXPECT_LT(glm::length(offStreet.front() - north), 1e-3f);
}

TEST_F(StreetGridTest, JunctionsAreWhereStreetsOfBothWaysCross) {
  EXPECT_GE(Layout().Junctions().size(), 50u);
  for (const glm::vec2 j : Layout().Junctions()) {
    int arms = 0;
    bool northSouth = false, eastWest = false;
    for (const city::Street& s : Layout().Streets()) {
      if (DistanceToCentreline(s, j) > 1e-3f) continue;
      (s.fromXZ.x == s.toXZ.x ? northSouth : eastWest) = true;
      // A street ending here adds one arm and one passing through adds two. A T-junction gives 3
      // and a full crossing 4, while a bend where two streets end gives 2 and fails.
      arms += (s.fromXZ == j || s.toXZ == j) ? 1 : 2;
    }
    EXPECT_TRUE(northSouth && eastWest) << j.x << ", " << j.y;
    EXPECT_GE(arms, 3) << j.x << ", " << j.y;
  }
}

TEST_F(StreetGridTest, SafePointsAndTheStartStandInALane) {
  const std::vector<city::Pose>& points = Layout().SafePoints();
  for (const city::Pose& pose : points) ExpectInLane(pose);
  // About one every 120 m of street.
  float total = 0.0f;
  for (const city::Street& s : Layout().Streets()) total += glm::length(s.toXZ - s.fromXZ);
  // Within 30 percent either way: 12000 m of street would call for 100 points, and 71 to 129 would
  // pass.
  EXPECT_GT(static_cast<float>(points.size()), total / 120.0f * 0.7f);
  EXPECT_LT(static_cast<float>(points.size()), total / 120.0f * 1.3f);

  const city::Pose start = Layout().CarStart();
  ExpectInLane(start);
  // Measured from the ground origin, which is taken as the middle.
  EXPECT_LT(glm::length(Ground(start.positionWS)), 60.0f) << "near the middle of the city";
}

}  // namespace
