#pragma once
// The parking city's car-park barriers: seven gated yards off the streets, none holding a bay. Each
// yard is a short paved driveway from the kerb to a barrier and a small paved yard behind it. The
// barrier is a post box with a striped red-and-white boom hinged at it; the boom's collider counts a
// hit while it is down. Its sensor volume runs from the kerb to a few metres past the boom, so a car
// turning in at parking speed finds the boom up, and the boom lowers once the car has left it.
// A yard stands only where it keeps every clearance of the bays' ways in, away from junctions, the
// bays' driveways and the speed cameras, on ground free of buildings and props; the sites are
// computed from the city's layout, the same on every machine.
// Depends on CityLayout, StreetGrid, ClearZones, CityPlan, SpeedCameras, parking/BarrierParkSensor
// and the render, physics and anim components.

#include <vector>

#include <glm/vec2.hpp>

#include "content/city/GroundRect.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace content::city {

class City;

struct ParkBarrierSite {
  glm::vec2 gateXZ{0.0f};  // the middle of the driveway under the boom
  float heading = 0.0f;    // yaw degrees of the way into the yard (0 = +z, 90 = +x)
};

inline constexpr int kParkBarrierCount = 7;
inline constexpr float kGateSetback = 8.0f;  // kerb to boom, metres
inline constexpr float kDrivewayHalfWidth = 2.8f;
inline constexpr float kYardDepth = 12.0f;  // behind the boom
inline constexpr float kYardHalfWidth = 6.0f;
inline constexpr float kSensorPastBoom = 5.0f;  // the sensor reaches this far into the yard
inline constexpr float kBoomOpenDegrees = 85.0f;
inline constexpr float kBoomSeconds = 1.0f;

// Up to kParkBarrierCount sites, in the order of the city's streets.
std::vector<ParkBarrierSite> ParkBarrierSites(const City& city);

// What stands on the ground at a site: the post and the boom while it is down.
std::vector<GroundRect> ParkBarrierFootprints(const ParkBarrierSite& site);

// At each site, under one "ParkBarriers" group, a yard with its barrier named "ParkBarrier",
// "ParkBarrier2" … "ParkBarrier7" carrying the Animation with its two clips, and its sensor.
// Returns the barrier objects (the boom's hinges).
std::vector<platform::SceneObject*> AddParkBarriers(platform::Scene& scene, const City& city);

}  // namespace content::city
