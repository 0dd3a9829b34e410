#pragma once
// The parking city's traffic: the lanes of its streets (one each way, on the right, and the movements
// across every junction), the signalled junctions with a light head over each approach, and the
// traffic cars — catalogue models in everyday paints, kinematic, tagged "Player" so that running into
// one is a hit, on a layer of their own that the red-light volumes leave out. Everything is laid out
// from the city's street grid, the same on every machine.
// Depends on CityLayout, StreetGrid, CityPlan, content/cars and platform/traffic.

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "content/city/StreetGrid.h"
#include "platform/core/Ref.h"
#include "platform/traffic/TrafficLight.h"
#include "platform/traffic/TrafficNetwork.h"
#include "platform/traffic/TrafficSystem.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace content::city {

class City;

enum class TrafficDensity { Off, Low, Normal };
int TrafficCarCount(TrafficDensity density);  // 0, 16, 40

inline constexpr float kTrafficSpeed = 11.0f;  // m/s on the streets (40 km/h)

// A signalled junction: the grid node and its place.
struct SignalSite {
  int node = -1;
  glm::vec2 centreXZ{0.0f};
};
// The junctions that get signals: four-way crossings in a chequer of the grid, away from the car's
// start and the safe points.
std::vector<SignalSite> SignalSites(const City& city);

// One signalled approach, as the red-light rules need it.
struct SignalApproach {
  glm::vec2 stopLineXZ{0.0f};                    // middle of the incoming half of the carriageway, on the stop line
  glm::vec2 direction{0.0f};                     // unit: the way its traffic drives in
  float halfWidth = 3.5f;                        // of that incoming half
  platform::SceneObject* lightObject = nullptr;  // carries the approach's TrafficLight
};

// Somewhere traffic must stop while a light is red (a level crossing): on the right-hand lane of the
// street through `atXZ` for traffic driving along `direction`.
struct TrafficStop {
  glm::vec2 atXZ{0.0f};
  glm::vec2 direction{0.0f};
  platform::Ref<platform::traffic::TrafficLight> light;
};

// The lanes of the city's streets and junctions, with a stop at the end of every signalled approach
// (lights from `approachLights`, by approach, when given) and at each of `stops`.
std::shared_ptr<platform::traffic::TrafficNetwork> BuildTrafficNetwork(
    const City& city, const std::vector<platform::Ref<platform::traffic::TrafficLight>>& approachLights = {},
    const std::vector<TrafficStop>& stops = {});

// The signals at every signal site: a SignalController per junction under one "TrafficSignals" group
// and a light head on a mast over each approach. Returns the approaches, in the order
// BuildTrafficNetwork takes their lights.
std::vector<SignalApproach> AddTrafficSignals(platform::Scene& scene, const City& city);

// The "Traffic" object with its TrafficSystem on the network and `count` cars, keeping clear of the car
// tagged "Player2" and out of sight of `viewer`.
platform::traffic::TrafficSystem& AddTraffic(platform::Scene& scene, const City& city,
                                             std::shared_ptr<platform::traffic::TrafficNetwork> network, int count,
                                             platform::SceneObject* viewer);

}  // namespace content::city
