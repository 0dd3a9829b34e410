#pragma once
// The parking city's traffic: the lanes of its streets (one each way, on the right, and the movements
// across every junction), the signalled junctions with a light head over each approach, and the
// traffic cars — catalogue models in everyday paints, kinematic, tagged "Player" so that running into
// one is a hit, on a layer of their own that the red-light volumes leave out. Everything is laid out
// from the city's street grid, the same on every machine.
// Depends on CityLayout, StreetGrid, CityPlan, RedLightGuards (an approach's site), content/cars and
// platform/traffic.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "content/city/RedLightGuards.h"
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

// One signalled approach: its incoming half of the carriageway with the stop line (as the red-light
// rules take it) and the light head governing it.
struct SignalApproach {
  RedLightGuardSite site;
  platform::SceneObject* lightObject = nullptr;  // carries the approach's TrafficLight
};

// Where traffic must stop while a light is not green: on the right-hand lane of the street through
// `stopXZ` for traffic driving along `direction` (a signalled approach's line, a level crossing's).
struct TrafficStop {
  glm::vec2 stopXZ{0.0f};
  glm::vec2 direction{0.0f};
  platform::Ref<platform::traffic::TrafficLight> light;
};

// The lanes of the city's streets and junctions, with a stop on the lane of every signalled approach
// and of each of `stops`.
std::shared_ptr<platform::traffic::TrafficNetwork> BuildTrafficNetwork(
    const City& city, const std::vector<SignalApproach>& approaches = {}, const std::vector<TrafficStop>& stops = {});

// The signals at every signal site: a SignalController per junction under one "TrafficSignals" group
// and a light head on a mast over each approach. Returns the approaches.
std::vector<SignalApproach> AddTrafficSignals(platform::Scene& scene, const City& city);

// The "Traffic" object with its TrafficSystem on the network and `count` cars, keeping clear of the car
// tagged "Player2" and out of sight of `viewer`.
platform::traffic::TrafficSystem& AddTraffic(platform::Scene& scene, const City& city,
                                             std::shared_ptr<platform::traffic::TrafficNetwork> network, int count,
                                             platform::SceneObject* viewer);

}  // namespace content::city
