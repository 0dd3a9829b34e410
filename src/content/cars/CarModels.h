#pragma once
// The 26 car models, one per car index, as a showroom shows them: built from CarSpecs — body, glass,
// interior, wheels, lamps, plates — with their materials from the shared library, CarParts on the
// root and every object the game looks up by name (wheel markers "RayFL" "RayFR" "RayRL" "RayRR",
// "CubeForIconOrientation", "BACKUPCamera", the lamps and blinkers, the plates). Nothing else: no
// behaviours, no rigid body, no tag; the scenes put kits on top (CarTemplate). Depends on core
// Prefab/Scene, the render and animation components, CarSpecs, CarMaterials and CarWheels.

#include "platform/core/Prefab.h"
#include "state/ContentNames.h"

namespace content::cars {

// Names of the wheel markers the parking detector casts from (front-left carries the detector).
inline constexpr const auto& kWheelMarkerNames = state::kWheelMarkerNames;

// One on-and-off cycle of every blinker clip, seconds: the lamp is dark for the first half, lit for
// the second (the first frame is the lamp off). The blinker's tick and the HUD's blinker buttons keep
// the same beat.
inline constexpr float kBlinkerPeriodSeconds = 0.8f;

// The model of car `carIndex`, built once and shared; null outside 1..26.
platform::PrefabRef CarModel(int carIndex);

}  // namespace content::cars
