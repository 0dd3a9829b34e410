#pragma once
// The parking city's layout: the fixed table of the 100 bay places and everything derived from it
// that more than one module needs — street level, the streets, how a car reaches each bay, the
// safe points, the car's start — plus the stages that build the city's geometry into a scene.
// Everything here is computed from fixed data, so the city is the same on every machine.
// Coordinates are world space: x east, y up, z north; headings are yaw degrees (0 = +z, 90 = +x).
// Depends on glm and core Scene/SceneStages.

#include <array>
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
  int number = 0;           // 1..100
  glm::vec3 bayWS{};        // where the bay object stands; its top surface is at bayWS.y
  float heading = 0.0f;     // degrees as stored (may exceed 360; only heading mod 360 matters)
  float xAngle = -90.0f;    // the bay's X Euler angle: -90 (row 1: -90.00001)
  glm::vec3 targetWS{};     // the route target (x, -4, z)
};

inline constexpr int kPlaceCount = state::kPlaceCount;
// Row n at index n - 1.
const std::array<Place, kPlaceCount>& Places();
// Row `number` (1..100); asserts on anything else.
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
  glm::vec3 roadPointWS{};    // on a street centreline, where the driveway leaves the street
  glm::vec3 targetWS{};       // the place's target, at the height of the surface there
  glm::vec3 approachWS{};     // on the bay's long axis, kApproachDistance out on the entry side
  glm::vec3 bayCentreWS{};    // the bay's centre, at its top surface
  glm::vec2 entryDirection{}; // unit (x, z): from the approach point into the bay
};
inline constexpr float kApproachDistance = 14.0f;
inline constexpr float kManoeuvreRoom = 18.0f;  // clear radius around target and approach point
inline constexpr float kClearance = 9.0f;       // clear half-width of driveways and approach segments
const Access& AccessTo(int number);

// ---- Streets -------------------------------------------------------------------------------------
// Straight, axis-aligned streets whose centrelines form a connected grid; junctions are where two
// centrelines cross.
struct Street {
  glm::vec2 fromXZ{};
  glm::vec2 toXZ{};
  float width = 14.0f;
};
const std::vector<Street>& Streets();
// Junctions (x, z) of the grid.
const std::vector<glm::vec2>& Junctions();
// The shortest way along street centrelines from the street point nearest `fromXZ` to the street
// point nearest `toXZ`: those two points and the junctions between them, in order.
std::vector<glm::vec2> RouteAlongStreets(glm::vec2 fromXZ, glm::vec2 toXZ);

// ---- Safe points and the start -------------------------------------------------------------------
struct Pose {
  glm::vec3 positionWS{};
  float heading = 0.0f;  // yaw degrees, facing along the street
};
// Points on the streets where a stuck car is put back, in a fixed order.
const std::vector<Pose>& SafePoints();
// Where the player's car stands when a drive begins: on a street near the centre of the city.
Pose CarStart();

// The top of the drivable surface at (x, z): street level, or a pad's top or ramp.
float SurfaceHeightAt(glm::vec2 xz);

// ---- Building the city ---------------------------------------------------------------------------
// Stages that add the city's geometry to a scene, one stage per frame of an asynchronous load:
// ground and streets with markings, the lots and pads of all places (painted, without the live bay),
// buildings, props and parked cars. Colliders of buildings, walls, posts and parked cars are tagged
// "Obstacle"; streets, lots, pads and kerbs are tagged "Road".
void AddCityStages(platform::SceneStages& stages);

}  // namespace content::city
