#pragma once
// Routes for the game's driver: into a bay from wherever the car stands, out of a bay back to its
// street, along the streets from one place to another, and the whole way from a car on the streets
// to a bay. Paths are ground points (x, z) for the car's centre. The city is reached through
// RouteMap, so this module stays below the content that lays the city out. Depends on glm and Dubins.

#include <vector>

#include <glm/vec2.hpp>

#include "autodrive/Dubins.h"

namespace autodrive {

// How a car reaches one bay place, on the ground.
struct BayWay {
  glm::vec2 roadPoint{};       // on a street centreline, where the driveway leaves the street
  glm::vec2 target{};          // the place's route target, at the top of the driveway
  glm::vec2 bayCentre{};       // the bay's centre
  glm::vec2 entryDirection{};  // unit: the way a car drives into the bay
};

// What the routes need of a city.
class RouteMap {
 public:
  virtual ~RouteMap() = default;
  // Number of places (1..count).
  virtual int PlaceCount() const = 0;
  virtual BayWay WayTo(int place) const = 0;
  // Street centreline points from the street point nearest `fromXZ` to the one nearest `toXZ`.
  virtual std::vector<glm::vec2> AlongStreets(glm::vec2 fromXZ, glm::vec2 toXZ) const = 0;
  // Where the streets cross.
  virtual const std::vector<glm::vec2>& Junctions() const = 0;
};

// Turning radius the routes plan with: wider than every car's own, so the driver keeps up.
inline constexpr float kRouteTurnRadius = 7.5f;

// From a street's centreline to the middle of its right-hand lane.
inline constexpr float kKeepRight = 3.5f;
// The polyline moved `offset` metres to the right of its way, corners and all.
std::vector<glm::vec2> KeepRight(const std::vector<glm::vec2>& points, float offset);

// Rounds the corners of a polyline with arcs of `radius` (less where the legs are short).
std::vector<glm::vec2> SmoothCorners(const std::vector<glm::vec2>& points, float radius);

// From `car` into the bay of place `number`: the shortest of a few curves onto the bay's long axis,
// then straight in to the bay's centre.
std::vector<glm::vec2> IntoBay(const RouteMap& map, const GroundPose& car, int number);

// From place `number`'s target into its bay, arriving the way its driveway climbs from the street (or
// at `headingDeg` where the target is the road point itself): what ends every way to a bay.
std::vector<glm::vec2> FromTargetIntoBay(const RouteMap& map, int number, float headingDeg);

// From `car` standing on the approach side of place `number`'s lot, round to its target and down the
// driveway to its street, then along the streets and up place `next`'s driveway to its target (or
// round to that target at once when `next` shares it).
std::vector<glm::vec2> BayToBay(const RouteMap& map, const GroundPose& car, int number, int next);

// From `car` standing on a street to place `next`'s target: the streets in the right-hand lane, then
// its driveway.
std::vector<glm::vec2> StreetToTarget(const RouteMap& map, const GroundPose& car, int next);

// The whole way from `car` to the centre of place `number`'s bay: when the car already stands near
// the bay's target, straight into the bay; otherwise along the streets (first turning onto them the
// way the car faces) to the target, then into the bay.
std::vector<glm::vec2> ToBay(const RouteMap& map, const GroundPose& car, int number);

// The place whose bay the car's centre stands in (within `within` metres of the bay's centre), or 0:
// a car parked there backs out before it sets off.
int PlaceOfBayAt(const RouteMap& map, glm::vec2 xz, float within = 3.0f);

// Whether the way to place `number` starts behind the car (more than a right angle off its heading):
// the car then turns round in the road before it sets off.
bool StartsBehind(const RouteMap& map, const GroundPose& car, int number);

// Room for a turn in the road: straight ahead from `car` to the nearest point on its street at least
// `clear` metres from every junction (where queues and crossing traffic would wait for the turn). Empty
// when the car stands in such room already, or there is none within `reach` metres ahead.
std::vector<glm::vec2> ToTurningRoom(const RouteMap& map, const GroundPose& car, float clear = 40.0f,
                                     float reach = 200.0f);

// Appends `more` to `path`, dropping a first point that repeats the last one.
void Append(std::vector<glm::vec2>& path, const std::vector<glm::vec2>& more);

}  // namespace autodrive
