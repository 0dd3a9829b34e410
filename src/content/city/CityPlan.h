#pragma once
// CityPlan: where the city's obstacles stand — buildings filling the blocks between the streets (rows
// along each street, courtyards, parks and a few landmark towers) and the street furniture (trees,
// lamps, benches, bins) and parked cars along the sidewalks. Every obstacle's collider footprint is
// checked against ClearZones, so none stands in a car's way to a bay. Laid out from a city's street grid
// and clear zones with a seeded hash, the same on every machine. Depends on CityLayout, ClearZones,
// StreetGrid, GroundRect.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/city/CityLayout.h"
#include "content/city/GroundRect.h"

namespace content::city {

class ClearZones;
class StreetGrid;

class CityPlan {
 public:
  // Obstacles stand on the ground sunk a little under street level.
  static constexpr float kStandY = kStreetY - 0.1f;
  static constexpr float kFloorHeight = 3.5f;

  struct Building {
    GroundRect footprint;  // axis-aligned
    float height = 10.0f;  // metres above street level: whole floors and a parapet
    glm::vec3 colour{1.0f};
    int tiers = 1;  // landmark towers step back in up to three tiers
  };
  enum class PropKind { Tree, Lamp, Bench, Bin, ParkedCar };
  static constexpr int kPropKindCount = 5;
  struct Prop {
    PropKind kind = PropKind::Tree;
    glm::vec2 at{0.0f};
    float heading = 0.0f;  // yaw degrees: a multiple of 90, the way its street runs
    glm::vec3 colour{1.0f};
    float scale = 1.0f;
  };
  // The collider box of a prop, in its own frame (x across, z along its heading), standing on the ground.
  static glm::vec3 ColliderSize(PropKind kind);
  // The name of the objects holding a kind's colliders.
  static const char* NameOf(PropKind kind);
  static GroundRect FootprintOf(const Prop& prop);

  CityPlan(const StreetGrid& grid, const ClearZones& zones);

  const std::vector<Building>& buildings() const { return buildings_; }
  const std::vector<Prop>& props() const { return props_; }

 private:
  void FillBlock(const StreetGrid& grid, const ClearZones& zones, int i, int j);
  void LineStreets(const StreetGrid& grid, const ClearZones& zones);
  bool Place(const ClearZones& zones, const Building& building);
  bool Place(const ClearZones& zones, const Prop& prop);

  std::vector<Building> buildings_;
  std::vector<Prop> props_;
};

}  // namespace content::city
