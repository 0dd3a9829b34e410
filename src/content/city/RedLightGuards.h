#pragma once
// A guarded approach of a signalled junction: the two volumes of the red-light rule on the incoming
// half of the carriageway and the white stop line across it. The activation volume lies on the
// approach before the line and arms the red-light volume, just past the line, while the approach's
// light is red; a car that then crosses the line is fined and counts a hit. A car stopped with its
// nose on the line is short of the red-light volume. Both volumes sit on
// parking::kRedLightVolumeLayer, which touches only the player's car, so traffic cars never arm or
// set one off. Depends on CityLayout (street height), StreetGrid (the carriageway), parking/RedLightCollision,
// parking/ActivateRedLightCollider and the render and physics components.

#include <glm/vec2.hpp>

#include "content/city/StreetGrid.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "state/AdCurrencyTextUpdated.h"

namespace platform {
class Engine;
class Scene;
class SceneObject;
}  // namespace platform

namespace content::city {

struct RedLightGuardSite {
  glm::vec2 stopLineXZ{0.0f};       // middle of the approach's incoming half of the carriageway, on the stop line
  glm::vec2 direction{0.0f, 1.0f};  // unit, the way traffic drives in
  float halfWidth = 3.5f;           // of that incoming half, across the direction
};

// The activation volume runs this far along the approach and ends this short of the stop line.
inline constexpr float kRedLightApproachLength = 14.0f;
inline constexpr float kRedLightApproachGap = 0.5f;
// The red-light volume, measured past the stop line.
inline constexpr float kRedLightVolumeFrom = 1.0f;
inline constexpr float kRedLightVolumeTo = 4.0f;
inline constexpr float kRedLightVolumeHeight = 3.0f;
inline constexpr float kStopLineDepth = 0.4f;  // the painted line along the direction, centred on the stop line

// The approach coming into the junction at `junctionXZ` along `in` (unit or not): the right-hand half
// of the carriageway, its stop line kStopLineFromJunction before the centre.
RedLightGuardSite ApproachSite(glm::vec2 junctionXZ, glm::vec2 in);

// What a red light shows and writes: the HUD's message, its crash counter and its balances.
struct RedLightHud {
  platform::SceneObject* message = nullptr;  // hidden until a red light is run
  platform::Ref<platform::ui::Text> crashText;
  platform::Ref<state::AdCurrencyTextUpdated> wallet;  // the balances shown again after a fine
};

// Lets parking::kRedLightVolumeLayer touch parking::kPlayerCarLayer and nothing else, in the engine's
// layer matrix. Changes only the pairs that differ, so calling it again costs nothing.
void KeepRedLightVolumesToThePlayerCar(platform::Engine& engine);

// A "RedLightGuard" under `parent` at `site`: the "RedLightActivation" and "RedLightVolume" volumes
// (the latter switched off until armed) governed by the TrafficLight on `trafficLightObject`, and the
// "StopLine" paint. Sets the layer matrix as KeepRedLightVolumesToThePlayerCar does. Returns the guard.
platform::SceneObject& AddRedLightGuard(platform::Scene& scene, platform::SceneObject& parent,
                                        const RedLightGuardSite& site, platform::SceneObject& trafficLightObject,
                                        const RedLightHud& hud);

}  // namespace content::city
