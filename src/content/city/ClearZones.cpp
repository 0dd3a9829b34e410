/*
 * Gathers every keep-out shape with its own clearance at construction, then judges footprints by
 * their distance to those shapes. Add stores a zone once and files its index under each grid cell
 * its grown extent touches; Allows visits the cells under the footprint and stops at the first
 * zone that is too near. Both find cells through CellOf, so the two sides must keep using the same
 * mapping.
 */
#include "content/city/ClearZones.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityLayout.h"
#include "content/city/CitySurface.h"
#include "content/city/StreetGrid.h"

namespace content::city {

namespace {

constexpr float kCell = 50.0f;
constexpr glm::vec2 kOrigin{StreetGrid::kMinX - 200.0f, StreetGrid::kMinZ - 200.0f};
constexpr int kColumns = static_cast<int>((StreetGrid::kMaxX - StreetGrid::kMinX + 400.0f) / kCell) + 1;
// The extra row, like the extra column, holds points on the far edge: a span of 1000 gives 1400 /
// 50 = 28, so 29 cells.
constexpr int kRows = static_cast<int>((StreetGrid::kMaxZ - StreetGrid::kMinZ + 400.0f) / kCell) + 1;
// Kept on top of every clearance, so rounding never lets an obstacle touch one.
constexpr float kSafety = 0.05f;

glm::ivec2 CellOf(glm::vec2 p) {
  const glm::ivec2 c(glm::floor((p - kOrigin) / kCell));
  // Clamping files anything beyond the grid under the border cells, so outlying zones and
  // footprints still meet there.
  return glm::clamp(c, glm::ivec2(0), glm::ivec2(kColumns - 1, kRows - 1));
}

GroundRect PointAt(const glm::vec3& p) { return GroundRect{{p.x, p.z}}; }

}  // namespace

ClearZones::ClearZones(const StreetGrid& grid, const CitySurface& surface, std::span<const Access> access,
                       const Pose& start, std::span<const Pose> safePoints, std::span<const GroundRect> reserved) {
  buckets_.resize(static_cast<std::size_t>(kColumns * kRows));
  for (const GroundRect& carriageway : grid.Carriageways()) Add(carriageway, kOffStreet);
  for (const CitySurface::Pad& pad : surface.pads())
    if (!pad.repeat) Add(pad.top, pad.reach + kClearance);
  for (const Access& a : access) {
    const glm::vec2 road(a.roadPointWS.x, a.roadPointWS.z);
    const glm::vec2 target(a.targetWS.x, a.targetWS.z);
    const glm::vec2 approach(a.approachWS.x, a.approachWS.z);
    // The segment has no width; the clearance alone makes the band, and rounds its ends.
    Add(GroundRect::Along(road, target, 0.0f), kClearance);
    Add(GroundRect::Along(target, approach, 0.0f), kClearance);
    Add(PointAt(a.targetWS), kManoeuvreRoom);
    Add(PointAt(a.approachWS), kManoeuvreRoom);
  }
  Add(PointAt(start.positionWS), kAroundStandPoints);
  for (const Pose& pose : safePoints) Add(PointAt(pose.positionWS), kAroundStandPoints);
  for (const GroundRect& ground : reserved) Add(ground, kOffStreet);
}

void ClearZones::Add(const GroundRect& shape, float clearance) {
  const int index = static_cast<int>(zones_.size());
  zones_.push_back({shape, clearance + kSafety});
  // The extent must include the clearance, because Allows searches only the footprint's own cells
  // and would otherwise miss a zone in the next one.
  const auto extent = shape.Extent(clearance + kSafety);
  const glm::ivec2 from = CellOf(extent[0]);
  const glm::ivec2 to = CellOf(extent[1]);
  for (int row = from.y; row <= to.y; ++row)
    for (int column = from.x; column <= to.x; ++column)
      buckets_[static_cast<std::size_t>(row * kColumns + column)].push_back(index);
}

bool ClearZones::Allows(const GroundRect& footprint) const {
  const auto extent = footprint.Extent();
  const glm::ivec2 from = CellOf(extent[0]);
  const glm::ivec2 to = CellOf(extent[1]);
  for (int row = from.y; row <= to.y; ++row)
    for (int column = from.x; column <= to.x; ++column)
      for (int index : buckets_[static_cast<std::size_t>(row * kColumns + column)]) {
        const Zone& zone = zones_[static_cast<std::size_t>(index)];
        // Equality is refused too. A carriageway's 0.5 is stored as 0.55, so an obstacle 0.5 away
        // fails and one 0.6 away passes.
        if (Distance(zone.shape, footprint) <= zone.clearance) return false;
      }
  return true;
}

}  // namespace content::city
