/*
 * Fills each block between neighbouring grid lines with rows of buildings and a courtyard, then
 * lines the kept streets with furniture and parked cars. Each obstacle is proposed from hashed
 * numbers and goes through Place, which stores it only if ClearZones allows its footprint.
 * Obstacles are not tested against one another: the offsets, gaps and margins in the code keep
 * them apart, so change those together. The layout follows from the hash arguments and the order
 * in which numbers are drawn, so an extra draw moves what comes after it in that block.
 */
#include "content/city/CityPlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/ClearZones.h"
#include "content/city/StreetGrid.h"

namespace content::city {

namespace {

// Buildings keep this far from a street's centreline: the carriageway, a 4 m sidewalk, a front yard.
constexpr float kBuildingLine = 13.0f;
// The offsets are to a prop's centre and leave little slack. A parked car 1.9 m wide at 8.7 m
// reaches out to 9.65 m, and a trunk 0.6 m wide at 10 m begins at 9.7 m.
constexpr float kTreeOffset = 10.0f;  // from the centreline, at the back of the sidewalk
constexpr float kLampOffset = 10.4f;
constexpr float kBenchOffset = 10.5f;
constexpr float kParkedCarOffset = 8.7f;  // a parking strip along the kerb, off the carriageway
constexpr float kClearOfNode = 14.0f;     // no furniture this near a crossing

// A seeded hash in 0..1 (integer avalanche), so the layout never depends on a library's generator.
float Hash01(std::uint32_t a, std::uint32_t b = 0u) {
  std::uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca77u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  // The low 24 bits fit a float exactly. Both 0 and 1 can come out, which is why callers pick from
  // a table of 8 with a factor of 7.999: a factor of 8 could index past the end.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

constexpr std::array<glm::vec3, 8> kFacades{{{0.86f, 0.82f, 0.74f},
                                             {0.78f, 0.80f, 0.82f},
                                             {0.74f, 0.52f, 0.44f},
                                             {0.92f, 0.90f, 0.86f},
                                             {0.64f, 0.72f, 0.80f},
                                             {0.82f, 0.74f, 0.58f},
                                             {0.60f, 0.62f, 0.64f},
                                             {0.80f, 0.64f, 0.54f}}};
constexpr std::array<glm::vec3, 7> kCarPaints{{{0.75f, 0.08f, 0.08f},
                                               {0.10f, 0.22f, 0.55f},
                                               {0.92f, 0.92f, 0.90f},
                                               {0.08f, 0.08f, 0.09f},
                                               {0.55f, 0.57f, 0.60f},
                                               {0.12f, 0.38f, 0.20f},
                                               {0.85f, 0.62f, 0.12f}}};
constexpr std::array<glm::vec3, 4> kLeaves{
    {{0.22f, 0.45f, 0.18f}, {0.30f, 0.50f, 0.20f}, {0.18f, 0.38f, 0.16f}, {0.36f, 0.52f, 0.24f}}};

// Whole floors and a parapet.
float WholeFloors(float height) {
  // At least one floor, then 1 m of parapet: 20 m is 5.7 floors, rounds to 6 and gives 22 m.
  return std::max(1.0f, std::round(height / CityPlan::kFloorHeight)) * CityPlan::kFloorHeight + 1.0f;
}

// Taller towards the middle of the city.
float HeightFactor(glm::vec2 at) {
  // The factor is 2.8 at (0, 250), about 1.66 at 450 m from there, and sinks towards 1 further
  // out.
  const float d = glm::length(at - glm::vec2(0.0f, 250.0f)) / 450.0f;
  return 1.0f + 1.8f * std::exp(-d * d);
}

}  // namespace

namespace {
struct PropKindInfo {
  const char* name;
  glm::vec3 colliderSize;  // metres: across, up, along
};
// Indexed by PropKind.
constexpr PropKindInfo kPropKinds[CityPlan::kPropKindCount] = {
    {"Tree", {0.6f, 3.0f, 0.6f}},  // the trunk; the crown is above any car
    {"StreetLamp", {0.4f, 7.0f, 0.4f}}, {"Bench", {0.7f, 1.0f, 1.8f}},
    {"Bin", {0.6f, 1.0f, 0.6f}},        {"ParkedCar", {1.9f, 1.5f, 4.5f}},
};
}  // namespace

glm::vec3 CityPlan::ColliderSize(PropKind kind) { return kPropKinds[static_cast<int>(kind)].colliderSize; }
const char* CityPlan::NameOf(PropKind kind) { return kPropKinds[static_cast<int>(kind)].name; }

// Heading 0 points along +z and 90 along +x. The half sizes follow the axes: x across the heading,
// z along it.
GroundRect CityPlan::FootprintOf(const Prop& prop) {
  const float h = glm::radians(prop.heading);
  const glm::vec2 along(std::sin(h), std::cos(h));
  const glm::vec3 size = ColliderSize(prop.kind);
  return {prop.at, {along.y, -along.x}, along, {size.x * 0.5f, size.z * 0.5f}};
}

// There is one block fewer than lines each way, so fewer than two lines in either direction give
// no blocks.
CityPlan::CityPlan(const StreetGrid& grid, const ClearZones& zones) {
  for (int i = 0; i + 1 < static_cast<int>(grid.linesX().size()); ++i)
    for (int j = 0; j + 1 < static_cast<int>(grid.linesZ().size()); ++j) FillBlock(grid, zones, i, j);
  LineStreets(grid, zones);
}

// A refused obstacle is dropped, not moved; the result lets the caller try something else.
bool CityPlan::Place(const ClearZones& zones, const Building& building) {
  if (!zones.Allows(building.footprint)) return false;
  buildings_.push_back(building);
  return true;
}

bool CityPlan::Place(const ClearZones& zones, const Prop& prop) {
  if (!zones.Allows(FootprintOf(prop))) return false;
  props_.push_back(prop);
  return true;
}

void CityPlan::FillBlock(const StreetGrid& grid, const ClearZones& zones, int i, int j) {
  const float x0 = grid.linesX()[static_cast<std::size_t>(i)] + kBuildingLine;
  const float x1 = grid.linesX()[static_cast<std::size_t>(i + 1)] - kBuildingLine;
  const float z0 = grid.linesZ()[static_cast<std::size_t>(j)] + kBuildingLine;
  const float z1 = grid.linesZ()[static_cast<std::size_t>(j + 1)] - kBuildingLine;
  if (x1 - x0 < 40.0f || z1 - z0 < 40.0f) return;
  const auto seed = static_cast<std::uint32_t>(i * 97 + j * 13 + 1);
  // Each seed has a run of 1000 numbers, so blocks with different seeds share none as long as a
  // block draws no more than that.
  std::uint32_t n = seed * 1000u;

  auto building = [&](glm::vec2 lo, glm::vec2 hi, float heightScale) {
    const std::uint32_t k = n++;
    Building b;
    b.footprint = GroundRect::AxisAligned(lo, hi);
    // The product of two hashes leans to the low end: heights run from 9 to 35 m but average about
    // 15.5 m before scaling.
    const float base = 9.0f + 26.0f * Hash01(k, 1) * Hash01(k, 2);
    b.height = WholeFloors(base * HeightFactor(b.footprint.centre) * heightScale);
    b.colour = kFacades[static_cast<std::size_t>(Hash01(k, 3) * 7.999f)];
    if (Place(zones, b)) return;
    // Too near a lot or a driveway: two narrower houses may still fit.
    const int axis = hi.x - lo.x >= hi.y - lo.y ? 0 : 1;
    // Split across the longer side, and only from 24 m on, so that each half keeps at least 10.5
    // m. A 30 m front becomes two of 13.5 m with 3 m between them.
    if (hi[axis] - lo[axis] < 24.0f) return;
    const float middle = (lo[axis] + hi[axis]) * 0.5f;
    glm::vec2 leftHi = hi, rightLo = lo;
    leftHi[axis] = middle - 1.5f;
    rightLo[axis] = middle + 1.5f;
    for (const auto& [a, c] : {std::pair{lo, leftHi}, std::pair{rightLo, hi}}) {
      Building half = b;
      half.footprint = GroundRect::AxisAligned(a, c);
      // Each half is tested by itself, so one may stand where the other is refused; neither is
      // split again.
      half.height = WholeFloors(std::max(7.0f, b.height * 0.6f));
      Place(zones, half);
    }
  };

  // A row of houses along one block edge: `along` is the axis it runs on (0 x, 1 z) from `from` to
  // `to`, its front on `front` of the other axis and its depth growing by `direction`.
  auto row = [&](int along, float from, float to, float front, float direction, float depth) {
    float cursor = from;
    while (to - cursor > 12.0f) {
      const std::uint32_t k = n++;
      float width = 18.0f + 24.0f * Hash01(k, 4);
      // The last house takes the rest of the row when less than 14 m would remain beside it: with
      // 50 m left, a width of 40 m grows to 50 m.
      if (cursor + width > to || to - (cursor + width) < 14.0f) width = to - cursor;
      const float d = depth - 6.0f * Hash01(k, 5);
      const float back = front + direction * d;
      glm::vec2 lo, hi;
      lo[along] = cursor;
      hi[along] = cursor + width;
      // With direction -1 the back has the smaller coordinate, so the two are sorted to give a
      // true low and high corner.
      lo[1 - along] = std::min(front, back);
      hi[1 - along] = std::max(front, back);
      building(lo, hi, 1.0f);
      cursor += width + 3.0f + 6.0f * Hash01(k, 6);
    }
  };

  const float south = 18.0f + 12.0f * Hash01(seed, 10);
  const float north = 18.0f + 12.0f * Hash01(seed, 11);
  const float west = 18.0f + 12.0f * Hash01(seed, 12);
  const float east = 18.0f + 12.0f * Hash01(seed, 13);
  row(0, x0, x1, z0, 1.0f, south);
  row(0, x0, x1, z1, -1.0f, north);
  // The side rows start 6 m behind the south row and end 6 m before the north one, so houses do
  // not overlap at the block's corners.
  row(1, z0 + south + 6.0f, z1 - north - 6.0f, x0, 1.0f, west);
  row(1, z0 + south + 6.0f, z1 - north - 6.0f, x1, -1.0f, east);

  // The courtyard: a landmark tower, a park or a few lower houses.
  const glm::vec2 lo(x0 + west + 12.0f, z0 + south + 12.0f);
  const glm::vec2 hi(x1 - east - 12.0f, z1 - north - 12.0f);
  const glm::vec2 size = hi - lo;
  if (size.x < 30.0f || size.y < 30.0f) return;
  const float pick = Hash01(seed, 20);
  // A refused tower falls through to the park, since its pick is also below 0.5. From 0.5 on, the
  // courtyard gets lower houses.
  if (pick < 0.12f) {
    Building tower;
    // At most 60 % of the courtyard each way and never over 44 m: 60 m by 100 m gives a tower of
    // 36 m by 44 m.
    const glm::vec2 half = glm::min(size * 0.3f, glm::vec2(22.0f));
    const glm::vec2 centre = (lo + hi) * 0.5f;
    tower.footprint = GroundRect::AxisAligned(centre - half, centre + half);
    tower.height = 110.0f + 70.0f * Hash01(seed, 21);
    tower.colour = kFacades[static_cast<std::size_t>(Hash01(seed, 22) * 7.999f)];
    tower.tiers = 3;
    if (Place(zones, tower)) return;
  }
  if (pick < 0.5f) {
    for (float z = lo.y + 6.0f; z <= hi.y - 6.0f; z += 20.0f)
      for (float x = lo.x + 6.0f; x <= hi.x - 6.0f; x += 20.0f) {
        const std::uint32_t k = n++;
        Prop tree;
        tree.kind = PropKind::Tree;
        // Shifted by up to 2.5 m each way on a 20 m grid, so neighbours keep at least 15 m and the
        // rows look less regular.
        tree.at = {x + 5.0f * (Hash01(k, 7) - 0.5f), z + 5.0f * (Hash01(k, 8) - 0.5f)};
        tree.colour = kLeaves[static_cast<std::size_t>(Hash01(k, 9) * 3.999f)];
        tree.scale = 0.9f + 0.6f * Hash01(k, 10);
        Place(zones, tree);
      }
    return;
  }
  for (float z = lo.y; z + 20.0f <= hi.y; z += 42.0f)
    for (float x = lo.x; x + 20.0f <= hi.x; x += 42.0f) {
      // Houses are up to 30 m wide with 12 m between them. The last is cut at the courtyard's
      // edge, and the loops leave it out when under 20 m would remain.
      const glm::vec2 end = glm::min(glm::vec2(x, z) + glm::vec2(30.0f), hi);
      building({x, z}, end, 0.6f);
    }
}

void CityPlan::LineStreets(const StreetGrid& grid, const ClearZones& zones) {
  const auto& segments = grid.segments();
  for (std::size_t s = 0; s < segments.size(); ++s) {
    if (!segments[s].kept) continue;
    const glm::vec2 a = grid.NodeAt(segments[s].from);
    const glm::vec2 b = grid.NodeAt(segments[s].to);
    const float length = glm::length(b - a);
    const glm::vec2 dir = (b - a) / length;
    const glm::vec2 right(dir.y, -dir.x);
    const float heading = glm::degrees(std::atan2(dir.x, dir.y));
    // Counts dropped segments too, so whether one street is kept does not change the furniture of
    // the others.
    const auto seed = static_cast<std::uint32_t>(s + 1);
    auto at = [&](float along, float side, float offset) { return a + dir * along + right * (side * offset); };
    // The loops below stop at the first unusable spot. A street of 28 m or less has no usable spot
    // at all.
    auto usable = [&](float along) { return along > kClearOfNode && along < length - kClearOfNode; };

    const bool trees = Hash01(seed, 30) < 0.6f;
    for (float side : {1.0f, -1.0f}) {
      // The sides are staggered: trees at 25, 75, 125 m on the right and at 50, 100 m on the left.
      for (float along = side > 0 ? 25.0f : 50.0f; trees && usable(along); along += 50.0f) {
        const auto k = static_cast<std::uint32_t>(along);
        Prop tree{PropKind::Tree, at(along, side, kTreeOffset), 0.0f,
                  kLeaves[static_cast<std::size_t>(Hash01(seed * 31u + k, 31) * 3.999f)],
                  0.85f + 0.4f * Hash01(seed, k)};
        Place(zones, tree);
      }
    }
    for (float along = 35.0f; usable(along); along += 70.0f) {
      // Lamps change sides: 35 m gives 0 and the right side, 105 m gives 1 and the left. The
      // heading is turned by 90 degrees to point across at the carriageway.
      const float side = static_cast<int>(along / 70.0f) % 2 == 0 ? 1.0f : -1.0f;
      Place(zones, Prop{PropKind::Lamp, at(along, side, kLampOffset), heading - side * 90.0f, glm::vec3(0.35f), 1.0f});
    }
    // Tested at the bin's spot, 3 m past the bench, so the pair is proposed together or not at
    // all.
    for (float along = 90.0f; usable(along + 3.0f); along += 160.0f) {
      Place(zones, Prop{PropKind::Bench, at(along, 1.0f, kBenchOffset), heading, {0.45f, 0.30f, 0.18f}, 1.0f});
      Place(zones, Prop{PropKind::Bin, at(along + 3.0f, 1.0f, kBenchOffset), heading, {0.20f, 0.32f, 0.22f}, 1.0f});
    }
    if (Hash01(seed, 40) < 0.3f) {
      const int cars = 2 + static_cast<int>(Hash01(seed, 41) * 3.999f);
      // On a 200 m street the first car stands between 24 and 156 m. Below 68 m the factor turns
      // negative and pulls the start back, possibly into the crossing's clearance, where the row
      // ends at once.
      const float start = kClearOfNode + 10.0f + (length - 2.0f * kClearOfNode - 40.0f) * Hash01(seed, 42);
      for (int c = 0; c < cars; ++c) {
        // Cars 4.5 m long every 6.5 m leave 2 m between bumpers.
        const float along = start + 6.5f * static_cast<float>(c);
        if (!usable(along)) break;
        Place(zones,
              Prop{PropKind::ParkedCar, at(along, 1.0f, kParkedCarOffset), heading,
                   kCarPaints[static_cast<std::size_t>(Hash01(seed * 7u + static_cast<std::uint32_t>(c), 43) * 6.999f)],
                   1.0f});
      }
    }
  }
}

}  // namespace content::city
