#pragma once
// The parking city's layout: the fixed table of the 100 bay places, and `City`, the value a scene
// builds from a table of places once and hands to its stages: the street level, the streets, how a
// car reaches each bay, the safe points, the car's start, the drivable surface, and the stages that
// build the city's geometry into a scene. Everything in a city is computed from its places, so the
// city is the same on every machine, and two cities (the parking city and a smaller district built
// from other places) can stand side by side.
// Coordinates are world space: x east, y up, z north; headings are yaw degrees (0 = +z, 90 = +x).
// Depends on glm and core Scene/SceneStages.

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "state/Families.h"

namespace platform {
class Scene;
class SceneStages;
}  // namespace platform

namespace content::city {

// ---- The 100 places ------------------------------------------------------------------------------
struct Place {
  int number = 0;         // 1..100
  glm::vec3 bayWS{};      // where the bay object stands; its top surface is at bayWS.y
  float heading = 0.0f;   // degrees as stored (may exceed 360; only heading mod 360 matters)
  float xAngle = -90.0f;  // the bay's X Euler angle: -90 (row 1: -90.00001)
  glm::vec3 targetWS{};   // the route target (x, -4, z)
};

inline constexpr int kPlaceCount = state::kPlaceCount;
// The fixed table: row n at index n - 1.
const std::array<Place, kPlaceCount>& Places();
// Row `number` (1..100) of the fixed table; asserts on anything else.
const Place& PlaceAt(int number);

// ---- Levels and the bay --------------------------------------------------------------------------
// Top of the streets and of the open ground. Every bay is on or above it (bay y runs -3.67..-2.58);
// a lot whose bay stands higher is a raised pad with ramps. Route targets (y -4) lie just under the
// paving; the route guide projects them onto it.
inline constexpr float kStreetY = -3.70f;
// The bay marking, in the bay's local XY plane: width along local X, length along local Y (the way
// a car drives in). Fits the largest car of the catalogue with room to spare.
inline constexpr float kBayWidth = 3.2f;
inline constexpr float kBayLength = 6.4f;

// Unit ground vectors (x, z) of the bay's local +Y (length) and local +X (width) once the bay is
// laid flat with Euler (xAngle, 0, heading).
glm::vec2 BayLengthAxis(const Place& place);
glm::vec2 BayWidthAxis(const Place& place);

// ---- Reaching a bay ------------------------------------------------------------------------------
// How a car drives to place n: along the streets to `roadPointWS`, up the driveway to the target,
// then round to `approachWS` and straight into the bay along `entryDirection`.
// Guarantees (checked by tests): no obstacle collider lies within kClearance of the driveway
// (roadPoint -> target), of the segment target -> approach, within kManoeuvreRoom of the target or
// of the approach point, or within kClearance of the bay's pad; the drivable surface along all of it
// is street level, a pad top or a pad ramp (no steps).
struct Access {
  glm::vec3 roadPointWS{};     // on a street centreline, where the driveway leaves the street
  glm::vec3 targetWS{};        // the place's target, at the height of the surface there
  glm::vec3 approachWS{};      // on the bay's long axis, kApproachDistance out on the entry side
  glm::vec3 bayCentreWS{};     // the bay's centre, at its top surface
  glm::vec2 entryDirection{};  // unit (x, z): from the approach point into the bay
};
inline constexpr float kApproachDistance = 14.0f;
inline constexpr float kManoeuvreRoom = 18.0f;  // clear radius around target and approach point
inline constexpr float kClearance = 9.0f;       // clear half-width of driveways and approach segments

// ---- Streets -------------------------------------------------------------------------------------
// Straight, axis-aligned streets whose centrelines form a connected grid; junctions are where two
// centrelines cross.
struct Street {
  glm::vec2 fromXZ{};
  glm::vec2 toXZ{};
  float width = 14.0f;
};

// ---- Safe points and the start -------------------------------------------------------------------
struct Pose {
  glm::vec3 positionWS{};
  float heading = 0.0f;  // yaw degrees, facing along the street
};

// The layer of the far trees' sprites, which a view from above (the map) leaves out.
inline constexpr int kFarTreeLayer = 10;

// ---- The edge ------------------------------------------------------------------------------------
// A barrier runs round the city this far outside its outermost street centrelines, with a grass bank
// rising behind it, so no car leaves the city; the ground goes on under the bank.
inline constexpr float kEdgeOffset = 30.0f;
struct Edge {
  glm::vec2 lo{0.0f};  // (x, z) of the barrier's inner face, south-west corner
  glm::vec2 hi{0.0f};  // and north-east corner
  // Whether (x, z) lies inside the barrier grown by `grow` metres on every side.
  bool Contains(glm::vec2 xz, float grow = 0.0f) const {
    return xz.x >= lo.x - grow && xz.x <= hi.x + grow && xz.y >= lo.y - grow && xz.y <= hi.y + grow;
  }
};

// ---- The railway ---------------------------------------------------------------------------------
// The one railway line: out of a tunnel in the bank at the edge, across one outer street at right
// angles, into a hill in the block behind. Its ground is kept free of buildings, props and parked
// cars (content/city/RailwayCrossing lays it out and builds it).
struct RailwaySite {
  glm::vec2 crossingXZ{0.0f};   // where the line crosses the street's centreline
  glm::vec2 along{0.0f, 1.0f};  // unit (x, z): the line's way from the edge into the city
};

// ---- The city ------------------------------------------------------------------------------------
class CitySurface;
class StreetGrid;
class ClearZones;
class CityPlan;
class CityMeshes;

// One city laid out from its places: the pads and their surface, the street grid, every place's way
// in, the safe points and the start, the clear zones and the plan of buildings and props, and its
// meshes (each family made the first time a stage asks for it, then shared by every scene built
// from this city). Built once; the stages that put it into a scene reach it through a CitySlot.
class City {
 public:
  // The parking city: the fixed table of the 100 places.
  City();
  // A city of other places, numbered 1..n in order.
  explicit City(std::span<const Place> places);
  ~City();
  City(const City&) = delete;
  City& operator=(const City&) = delete;

  const std::vector<Place>& places() const { return places_; }
  // Place `number` (1..places().size()); asserts on anything else.
  const Place& PlaceAt(int number) const;
  const Access& AccessTo(int number) const;

  const std::vector<Street>& Streets() const;
  // Junctions (x, z) of the grid, for traffic lights later.
  const std::vector<glm::vec2>& Junctions() const;
  // The shortest way along street centrelines from the street point nearest `fromXZ` to the street
  // point nearest `toXZ`: those two points and the junctions between them, in order.
  std::vector<glm::vec2> RouteAlongStreets(glm::vec2 fromXZ, glm::vec2 toXZ) const;

  // Points on the streets where a stuck car is put back, in a fixed order.
  const std::vector<Pose>& SafePoints() const { return safePoints_; }
  // Where the player's car stands when a drive begins: on a street near the centre of the city.
  const Pose& CarStart() const { return start_; }

  // The top of the drivable surface at (x, z): street level, or a pad's top or ramp.
  float SurfaceHeightAt(glm::vec2 xz) const;
  // The barrier round the city.
  const Edge& edge() const { return edge_; }
  // The railway's level crossing; none when no outer street has room for it.
  const std::optional<RailwaySite>& railway() const { return railway_; }

  // The parts, for the modules of content/city that build it into a scene.
  const CitySurface& surface() const { return *surface_; }
  const StreetGrid& grid() const { return *grid_; }
  const ClearZones& clearZones() const { return *zones_; }
  const CityPlan& plan() const { return *plan_; }
  const CityMeshes& meshes() const { return *meshes_; }

 private:
  std::vector<Place> places_;
  std::unique_ptr<const CitySurface> surface_;
  std::unique_ptr<const StreetGrid> grid_;
  std::vector<Access> access_;
  std::vector<Pose> safePoints_;
  Pose start_;
  Edge edge_;
  std::optional<RailwaySite> railway_;
  std::unique_ptr<const ClearZones> zones_;
  std::unique_ptr<const CityPlan> plan_;
  std::unique_ptr<const CityMeshes> meshes_;
};

// The city of one scene, shared by its stages, which run on different frames of a staged load: the
// first stage that asks builds it, so the build happens inside the load with the loading screen
// drawn around it, and the later stages read the same value. A builder that keeps its slot from one
// load to the next builds the city once and shares it, meshes and all, with every later load.
class CitySlot {
 public:
  // For the parking city: the fixed table.
  CitySlot();
  explicit CitySlot(std::span<const Place> places);
  // Holding a city built already.
  explicit CitySlot(std::shared_ptr<const City> city);

  // Waits for a city being built ahead.
  const City& city();
  // Lays the city out and builds all its meshes on a worker thread now, so that a load soon after
  // finds them made (city() waits for the rest). Pure data: no scene or engine object is touched.
  // Does nothing when the city is there or on its way.
  void BuildAhead();

 private:
  std::vector<Place> places_;
  std::shared_ptr<const City> city_;
  std::future<std::shared_ptr<const City>> ahead_;  // waited for when the slot goes
};

// ---- Building the city ---------------------------------------------------------------------------
// Stages that add the city of `slot` to a scene, one stage per frame of an asynchronous load:
// ground and streets with markings, the lots and pads of all places (painted, without the live bay),
// buildings, props and parked cars. Colliders of buildings, walls, posts and parked cars are tagged
// "Obstacle"; streets, lots, pads and kerbs are tagged "Road".
void AddCityStages(platform::SceneStages& stages, std::shared_ptr<CitySlot> slot);

}  // namespace content::city
