#pragma once
// The parking city's speed cameras: where they stand and the objects that make them. A camera stands
// on a long straight street, away from junctions, from the driveways to the bays and from the places
// where a car is stood; its trigger volume spans the whole carriageway a few metres along the street,
// beside it a camera box on a post and, a little before it for traffic in the street's direction, a
// round sign with the limit. The sites are computed from the city's layout, the same on every machine.
// Depends on CityLayout, StreetGrid, ClearZones, CityPlan, parking/SpeedCameraScript and the render,
// physics and audio components.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "state/AdCurrencyTextUpdated.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace content::city {

class City;

struct SpeedCameraSite {
  glm::vec2 centreXZ{0.0f};  // on the street's centreline
  float heading = 0.0f;      // yaw degrees of the street's direction (0 = +z, 90 = +x)
  float side = 1.0f;         // +1: the posts stand right of that direction, -1 left
};

inline constexpr int kSpeedCameraCount = 5;
inline constexpr int kCitySpeedLimit = 50;             // km/h
inline constexpr float kSpeedCameraZoneLength = 4.0f;  // the trigger volume along the street, metres
inline constexpr float kSpeedCameraPostOffset = 8.2f;  // posts from the centreline, metres
inline constexpr float kSpeedSignBefore = 9.0f;        // the sign stands this far before the camera

// Up to kSpeedCameraCount sites, the longest streets first, each at least 150 m from the others.
std::vector<SpeedCameraSite> SpeedCameraSites(const City& city);

// What the cameras show and play: the HUD's flash image, its three tickets and the flash sound.
struct SpeedCameraHud {
  platform::SceneObject* flashImage = nullptr;
  platform::SceneObject* ticket300 = nullptr;
  platform::SceneObject* ticket500 = nullptr;
  platform::SceneObject* ticket700 = nullptr;
  platform::Ref<platform::audio::AudioSource> flashSound;
  platform::Ref<state::AdCurrencyTextUpdated> wallet;  // the balances shown again after a fine
};

// A "SpeedCamera" object at each site, under one "SpeedCameras" group, each with its volume and its
// SpeedCameraScript set to kCitySpeedLimit and the HUD's objects. Returns the cameras.
std::vector<platform::SceneObject*> AddSpeedCameras(platform::Scene& scene, const City& city,
                                                    const SpeedCameraHud& hud);

}  // namespace content::city
