#pragma once
// The parking city's railway: one level crossing on an outer street. The line comes out of a tunnel
// in the bank at the city's edge, crosses the strip and the street at right angles and runs into a
// tunnel under a grassy hill in the block behind, so the street is the only place a car meets it.
// The train (a locomotive and two carriages) waits hidden in one tunnel and runs through to the
// other when the player's car drives into a sensor on the street before the crossing, from either
// way; half barriers lower across the lane into the crossing on each side before the train arrives
// and rise after it has passed, and four crossing lights flash from the start of the sequence to its
// end. Train and booms count a hit. The rails lie level with the street, so a car drives over them
// as over paint. A car that gets onto the line reaches the tunnel mouths but no further.
// The site is chosen from the city's layout, the same on every machine: on an outer street, far from
// crossings, the bays' driveways, the car's start and the safe points, on ground no way in to a bay
// needs; its ground is kept free of buildings, props and parked cars (ClearZones), so the speed
// cameras and car-park yards placed later keep off it too.
// Depends on CityLayout, StreetGrid, ClearZones, GroundRect, Traffic (its stops), parking/TrainLights, TrainSensor,
// TrainLightsAnimationStop, platform/traffic and the render, physics and anim components.

#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "content/city/CityLayout.h"
#include "content/city/GroundRect.h"
#include "content/city/Traffic.h"

namespace platform {
class Scene;
}  // namespace platform

namespace content::city {

class ClearZones;
class StreetGrid;

// Distances in the crossing's frame: x along the street, z along the line from the edge inwards,
// the origin on the street's centreline over the line. Metres.
inline constexpr float kRailInnerTunnel = 68.0f;      // the hill's tunnel mouth (its face)
inline constexpr float kRailHillEnd = 132.0f;         // the far foot of the hill
inline constexpr float kRailHillHalfWidth = 17.0f;    // the hill's foot, across the line
inline constexpr float kRailFromCrossings = 60.0f;    // to any street crossing or corner
inline constexpr float kRailFromDriveways = 40.0f;    // to any place's road point
inline constexpr float kRailFromStandPoints = 40.0f;  // to the car's start and the safe points
inline constexpr float kRailBoomX = 4.8f;             // the booms' hinges from the line
inline constexpr float kRailStopLineX = 7.0f;         // the stop lines from the line
inline constexpr float kRailSensorNear = 30.0f;       // the sensors run from here...
inline constexpr float kRailSensorFar = 50.0f;        // ...to here before the crossing
inline constexpr float kRailSequenceSeconds = 15.0f;  // the whole crossing sequence
inline constexpr float kRailBoomsDownBy = 3.0f;       // seconds after the start
inline constexpr float kRailTopAboveStreet = 0.03f;   // the rails' top over street level

// Where the railway crosses an outer street, or none when no outer street has room.
// `zones` are the clear zones of the city without the railway.
std::optional<RailwaySite> RailwaySiteOf(const StreetGrid& grid, const ClearZones& zones,
                                         std::span<const Access> access, const Pose& start,
                                         std::span<const Pose> safePoints, const Edge& edge);

// The ground the railway keeps: the line from the edge to the hill, the hill, and the street's sides
// round the crossing (where the lights and barriers stand and no camera or yard should).
std::vector<GroundRect> RailwayGround(const RailwaySite& site);

// A point in world space (x, z) given in the crossing's frame.
glm::vec2 RailwayPoint(const RailwaySite& site, glm::vec2 localXZ);

// The crossing at the city's railway site under one "RailwayCrossing" object: the controller
// "TrainCrossing" (TrainLights), the train with the sequence's end event, the barriers, the lights,
// the two sensors, the track and the tunnels. Returns where the traffic along the crossed street stops,
// one for each way, with a light that is red while that way's barrier is lowered (none without a site).
std::vector<TrafficStop> AddRailwayCrossing(platform::Scene& scene, const City& city);

}  // namespace content::city
