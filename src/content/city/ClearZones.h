#pragma once
// ClearZones: the ground every obstacle of the city keeps out of, so a car always has room to reach
// a bay: the carriageways, each pad with its ramps grown by kClearance, the driveway (road point to
// target) and the approach (target to approach point) as bands of half-width kClearance, kManoeuvreRoom
// round the target and the approach point, 10 m round the car's start and the safe points, and any
// ground reserved for scenery of its own (the railway). Built from the rest of a city's layout.
// Depends on CityLayout, CitySurface, StreetGrid and GroundRect.

#include <span>
#include <vector>

#include "content/city/CityLayout.h"
#include "content/city/GroundRect.h"

namespace content::city {

class CitySurface;
class StreetGrid;

class ClearZones {
 public:
  static constexpr float kAroundStandPoints = 10.0f;  // round the start and the safe points
  static constexpr float kOffStreet = 0.5f;           // between an obstacle and a carriageway

  // `access` holds every place's way in; `start` and `safePoints` are where cars are stood; `reserved`
  // is ground kept for scenery of its own (the railway).
  ClearZones(const StreetGrid& grid, const CitySurface& surface, std::span<const Access> access, const Pose& start,
             std::span<const Pose> safePoints, std::span<const GroundRect> reserved = {});

  // Whether an obstacle standing on `footprint` keeps every clearance.
  bool Allows(const GroundRect& footprint) const;

 private:
  void Add(const GroundRect& shape, float clearance);

  struct Zone {
    GroundRect shape;
    float clearance = 0.0f;  // the footprint must be farther than this from `shape`
  };
  std::vector<Zone> zones_;
  // Buckets of a coarse grid: the zones (grown by their clearance) touching each cell.
  std::vector<std::vector<int>> buckets_;
};

}  // namespace content::city
