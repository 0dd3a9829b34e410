// The table of the 100 bay places: a sample of rows against the printed table, the whole table against
// its printed ranges and shared targets, the one row with its own X angle, and the bay's ground axes.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "content/city/CityLayout.h"

namespace {

namespace city = content::city;

// The target's height and the X angle have no column here, because the whole-table test checks
// both for every place.
struct Row {
  int n;
  float bayX, bayY, bayZ, heading, targetX, targetZ;
};
// Headings are not reduced to one turn: 3585.6 for place 100 is nine turns plus 345.6 degrees. A
// table that stored the reduced angle would fail the comparison.
constexpr Row kPrinted[] = {
    {1, 71.03f, -3.6f, -187.17f, -66.576f, 83.41f, -185.96f},
    {6, 341.59f, -2.95f, -427.62f, -159.16f, 341.44f, -412.13f},
    {24, -990.45f, -3.62f, 692.68f, 243.53f, -972.4f, 667.5f},
    {44, 9.7f, -2.87f, 192.31f, 628.51f, 17.9f, 213.9f},
    {52, -788.09f, -3.669f, 614.78f, 899.28f, -801.9f, 517.1f},
    {67, 1181.85f, -3.57f, 102.28f, 1204.3f, 1169.9f, 111.5f},
    {69, 1077.51f, -3.67f, 43.42f, 1430.26f, 1060.0f, 79.7f},
    {72, 606.57f, -2.58f, -229.4f, 1859.0f, 631.0f, -133.2f},
    {88, -30.62f, -3.52f, 459.56f, 2857.307f, -83.9f, 497.6f},
    {100, -586.16f, -3.66f, 684.31f, 3585.6f, -579.07f, 684.52f},
};

TEST(PlaceTableTest, SampleRowsMatchThePrintedTable) {
  for (const Row& row : kPrinted) {
    SCOPED_TRACE(row.n);
    const city::Place& p = city::PlaceAt(row.n);
    EXPECT_EQ(p.number, row.n);
    EXPECT_FLOAT_EQ(p.bayWS.x, row.bayX);
    EXPECT_FLOAT_EQ(p.bayWS.y, row.bayY);
    EXPECT_FLOAT_EQ(p.bayWS.z, row.bayZ);
    EXPECT_FLOAT_EQ(p.heading, row.heading);
    EXPECT_FLOAT_EQ(p.targetWS.x, row.targetX);
    EXPECT_FLOAT_EQ(p.targetWS.z, row.targetZ);
  }
}

TEST(PlaceTableTest, EveryRowKeepsToThePrintedRangesAndSharedTargets) {
  const auto& places = city::Places();
  // The limits start inside out, so the first place sets both.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const city::Place& p = places[i];
    EXPECT_EQ(p.number, static_cast<int>(i) + 1);
    EXPECT_EQ(p.targetWS.y, -4.0f) << p.number;
    if (p.number == 1) {
      // The exact check must stand beside the next one: floats near 90 are about 0.0000076 apart
      // and EXPECT_FLOAT_EQ allows four such steps, so a plain -90 would pass it too.
      EXPECT_NE(p.xAngle, -90.0f);
      EXPECT_FLOAT_EQ(p.xAngle, -90.00001f);
    } else {
      EXPECT_EQ(p.xAngle, -90.0f) << p.number;
    }
    lo = glm::min(lo, p.bayWS);
    hi = glm::max(hi, p.bayWS);
  }
  // Five of these six limits come from sampled rows (places 24, 67, 69, 72 and 6); the largest z
  // does not.
  EXPECT_FLOAT_EQ(lo.x, -990.45f);
  EXPECT_FLOAT_EQ(hi.x, 1181.85f);
  EXPECT_FLOAT_EQ(lo.y, -3.67f);
  EXPECT_FLOAT_EQ(hi.y, -2.58f);
  EXPECT_FLOAT_EQ(lo.z, -427.62f);
  EXPECT_FLOAT_EQ(hi.z, 791.42f);

  // Places 13 and 14 differ only in number, so a bay position does not identify a place.
  const city::Place& a = city::PlaceAt(13);
  const city::Place& b = city::PlaceAt(14);
  EXPECT_EQ(a.bayWS, b.bayWS);
  EXPECT_EQ(a.heading, b.heading);
  EXPECT_EQ(a.xAngle, b.xAngle);
  EXPECT_EQ(a.targetWS, b.targetWS);

  const std::vector<std::vector<int>> sharing = {{29, 30, 31}, {36, 37}, {43, 44}, {53, 54}, {55, 56},
                                                 {59, 60},     {71, 72}, {73, 74}, {75, 76}};
  for (const auto& group : sharing)
    for (int n : group) EXPECT_EQ(city::PlaceAt(n).targetWS, city::PlaceAt(group[0]).targetWS) << n;
}

TEST(PlaceTableTest, BayAxesLieFlatAndOnlyTheHeadingModulo360Counts) {
  for (const city::Place& p : city::Places()) {
    const glm::vec2 length = city::BayLengthAxis(p);
    const glm::vec2 width = city::BayWidthAxis(p);
    EXPECT_NEAR(glm::length(length), 1.0f, 1e-5f) << p.number;
    EXPECT_NEAR(glm::length(width), 1.0f, 1e-5f) << p.number;
    EXPECT_NEAR(glm::dot(length, width), 0.0f, 1e-5f) << p.number;

    city::Place turned = p;
    // floor keeps negative headings right as well: -66.576 becomes 293.424, and 628.51 becomes
    // 268.51.
    turned.heading = p.heading - 360.0f * std::floor(p.heading / 360.0f);
    // Levelling place 1's odd X angle shows that it has no visible effect on the ground axes.
    turned.xAngle = -90.0f;
    EXPECT_NEAR(glm::length(city::BayLengthAxis(turned) - length), 0.0f, 1e-4f) << p.number;
    EXPECT_NEAR(glm::length(city::BayWidthAxis(turned) - width), 0.0f, 1e-4f) << p.number;
  }
  // Headings a quarter turn apart swap the axes.
  city::Place q = city::PlaceAt(2);
  // Taken before the heading changes; the absolute value below accepts the swapped axis pointing
  // either way.
  const glm::vec2 before = city::BayLengthAxis(q);
  q.heading += 90.0f;
  EXPECT_NEAR(std::abs(glm::dot(city::BayWidthAxis(q), before)), 1.0f, 1e-5f);
}

}  // namespace
