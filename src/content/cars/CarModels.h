#pragma once
// The drivable car templates, one per car index. Each builds the model of its car from CarSpecs —
// body, glass, interior, wheels, lamps, plates — with every object the game looks up by name (wheel
// markers "RayFL" "RayFR" "RayRL" "RayRR", "CubeForIconOrientation", "BACKUPCamera", the lamps and
// blinkers, the plates) and the root tagged "Player2", then puts the driving parts on it and the
// car's game behaviours: the parking detector on "RayFL" and the crash counter on the root.
// Depends on core Prefab/Scene, the render components, CarSpecs, CarDriving, the parking behaviours.

#include <glm/vec3.hpp>

#include "platform/core/Prefab.h"

namespace content::cars {

// Names of the wheel markers the parking detector casts from (front-left carries the detector).
inline constexpr const char* kWheelMarkerNames[4] = {"RayFL", "RayFR", "RayRL", "RayRR"};

// The template of car `carIndex`, built once and shared; null outside 1..26.
platform::PrefabRef CarPrefab(int carIndex);

// The same template authored at a driving scene's start: the copy stands at `positionWS` facing
// `headingDegrees` (yaw). Null outside 1..26.
platform::PrefabRef PlacedCarPrefab(int carIndex, const glm::vec3& positionWS, float headingDegrees);

}  // namespace content::cars
