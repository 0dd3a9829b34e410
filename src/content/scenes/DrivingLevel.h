#pragma once
// What the two small driving levels share: a fixed run of parking bays (ParkingCourse), an optional
// lap of checkpoint gates before the bay opens, the city's HUD and panels (pause, reset, game over,
// "PARKED!" after each bay), a level-complete panel of the level's own, and the car driven with the
// gear slider and slider pedals of a VehicleBody (the on-screen wheel and the keys still steer).
// A level gives its world as a stage and this kit adds the rest around it.
// Depends on the parking city's pieces (bay, wiring, UI), SliderPedalsCanvas and the parking
// behaviours.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/city/CityLayout.h"
#include "content/scenes/DrivingEnvironment.h"
#include "parking/ParkingPlace.h"

namespace platform {
class Scene;
class SceneStages;
}  // namespace platform

namespace content {

// The level-complete panel of a driving level, and its buttons.
inline constexpr std::string_view kLevelEndPanelName = "LevelEndUI";
inline constexpr std::string_view kObjectiveTextName = "ObjectiveText";

struct CheckpointGate {
  glm::vec3 positionWS{0.0f};  // the middle of the gate, on the road
  float heading = 0.0f;        // degrees; the direction the car drives through it
  float width = 12.0f;         // metres across the road
};

using CarPose = city::Pose;  // where a car stands and which way it faces

// What comes after a level: NEXT LEVEL and RETRY, or RETRY and MENU.
enum class LevelEnd { NextLevel, Menu };

struct DrivingLevelDef {
  EnvironmentDef environment{};
  CarPose carStart{};
  std::vector<parking::ParkingPlace> tasks;     // the bays, in order
  std::vector<std::string> taskNames;           // what each asks, "NOSE IN"
  std::vector<std::string> taskHints;           // where its bay is, shown under it
  std::vector<CheckpointGate> checkpoints;      // driven through in order before the first bay
  std::vector<CarPose> safePoints;              // where a reset puts the car
  glm::vec2 areaMin{-100.0f}, areaMax{100.0f};  // the car leaving this (x, z) box comes back
  float lowestY = -10.0f;
  glm::vec3 gateColour{1.0f, 0.55f, 0.1f};
  std::string completeTitle = "LEVEL COMPLETE";
  std::string completeSubtitle;
  LevelEnd end = LevelEnd::NextLevel;
};

// The environment, `world`, the play objects with the HUD, and the car spawner, as stages.
void AddDrivingLevelStages(platform::SceneStages& stages, const DrivingLevelDef& def,
                           std::function<void(platform::Scene&)> world);

}  // namespace content
