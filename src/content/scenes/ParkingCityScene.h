#pragma once
// The free-roam parking city: the city's geometry, the one parking bay and its route target moved
// between the 100 places by the parking manager, the game manager, the car reset with the safe
// points, the HUD and panels, the object holder the car's behaviours read, and the spawner that puts
// the player's chosen car at the start on a street near the centre.
// Depends on content/city, content/cars, the parking behaviours and the UI builder of the scene.

namespace platform {
class SceneStages;
}

namespace content {

// Name of the bay object and of the route target object the parking manager moves.
inline constexpr const char* kParkingBayName = "ParkingBay";
inline constexpr const char* kRouteTargetName = "RouteTarget";
inline constexpr const char* kResetCarManagerName = "ResetCarManager";

void BuildParkingCity(platform::SceneStages& stages);

}  // namespace content
