#pragma once
// The free-roam parking city: the city's geometry, the one parking bay and its route target moved
// between the 100 places by the parking manager, the game manager, the car reset with the safe
// points, the HUD and panels, the object holder the car's behaviours read, and the spawner that puts
// the player's chosen car at the start on a street near the centre.
// Depends on content/city, content/cars, the parking behaviours and the UI builder of the scene.

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "content/city/CityLayout.h"
#include "content/city/RailwayCrossing.h"
#include "content/city/RedLightGuards.h"
#include "content/city/Traffic.h"
#include "parking/CarRecovery.h"
#include "parking/GameManager.h"
#include "parking/ParkingManager.h"
#include "parking/ParkingPlace.h"
#include "parking/ResetCarManager.h"
#include "platform/core/Ref.h"

namespace platform {
class PrefStore;
class Scene;
class SceneObject;
class SceneStages;
}  // namespace platform

namespace content {

struct Minimap;

namespace city {
class City;
class CitySlot;
}  // namespace city

struct ParkingCityUi;

// The stages of the parking city. Its first stage builds the city in `slot` (unless an earlier load
// of the scene already did) and every later one reads it, so a builder that keeps the slot between
// loads lays the city out once.
// `traffic` sets how many traffic cars drive in it; unset, the player's saved choice does
// (TrafficDensityFor).
void BuildParkingCity(platform::SceneStages& stages, std::shared_ptr<city::CitySlot> slot,
                      std::optional<city::TrafficDensity> traffic = std::nullopt);
// `chosen` when given, else the density saved in the settings (Normal when never chosen).
city::TrafficDensity TrafficDensityFor(const platform::PrefStore& store, std::optional<city::TrafficDensity> chosen);
// The same with a city of its own, built in the first stage of every load.
void BuildParkingCity(platform::SceneStages& stages);

// The pieces of the parking city, for other scenes built from the same parts; each takes the city
// the scene is built on.
namespace parkingcity {

// The sky, sun and fog, and the camera waiting behind the car's start.
void Environment(platform::Scene& scene, const city::City& city);
// The same light, sky and camera with the camera behind a car standing at `start`.
void Environment(platform::Scene& scene, const city::Pose& start);

// The one bay: trigger volume, the surface the wheel rays test, the marking and the light column;
// at the city's place 1 until the parking manager moves it. Without `detectorSwitch` it has no
// trigger volume switching the car's detector on and off (a detector that runs all the time).
platform::SceneObject& Bay(platform::Scene& scene, const city::City& city, bool detectorSwitch = true);
// The same bay at `place`, for a level of its own.
platform::SceneObject& Bay(platform::Scene& scene, const parking::ParkingPlace& place, bool detectorSwitch = true);

// The scene's managers, as built by Managers.
struct Gameplay {
  platform::SceneObject* gameManagerObject = nullptr;
  platform::SceneObject* parkingManagerObject = nullptr;
  platform::Ref<parking::GameManager> game;
  platform::Ref<parking::ParkingManager> parking;
  platform::Ref<parking::ResetCarManager> resetCar;
  platform::Ref<parking::CarRecovery> recovery;  // on the reset manager's object
};

// The bay and its route target, the parking manager with the city's places, the game manager and the
// car reset with the city's safe points, and the recovery of a car that left the city.
Gameplay Managers(platform::Scene& scene, const city::City& city);
// Where a reset puts the car back, and the (x, z) box and the depth a car must stay within before
// it is brought back.
struct ResetArea {
  std::vector<city::Pose> safePoints;
  glm::vec2 areaMin{0.0f}, areaMax{0.0f};
  float lowestY = 0.0f;
};
// The city's: its safe points, its edge with a margin and a depth under its streets.
ResetArea CityResetArea(const city::City& city);

// The part of Managers every driving scene shares: the game manager, the reset to the nearest safe
// point and the recovery of a car that left `area`, put into `g`.
void GameAndReset(platform::Scene& scene, const ResetArea& area, Gameplay& g);

// Every cross-reference between the managers and the UI: the object holder the car's behaviours
// read, the game manager's panels, the pause button's manager and the keys' buttons.
void Wire(platform::Scene& scene, const Gameplay& gameplay, const ParkingCityUi& ui);

// Managers, the UI and Wire in one stage.
void Play(platform::Scene& scene, std::shared_ptr<city::CitySlot> slot,
          city::TrafficDensity traffic = city::TrafficDensity::Normal);
// The signals at the signalled junctions with the red-light rules on their approaches (fines shown on
// `redLights`), and `density` traffic cars, which also wait at the level crossing's stops.
void Traffic(platform::Scene& scene, const city::City& city, city::TrafficDensity density,
             const std::vector<city::TrafficStop>& crossing, const city::RedLightHud& redLights);

// The route guide: the marker "Capsule" with its agent, NavScript and NavigationDebugger drawing the
// route on the map, and the arrows showing it on the road.
void RouteGuide(platform::Scene& scene, std::shared_ptr<city::CitySlot> slot, const Gameplay& gameplay,
                const Minimap& map);
// The views: the chase rig watches the bay, the camera switcher takes the camera button and key.
void Views(platform::Scene& scene, const Gameplay& gameplay, const ParkingCityUi& ui);
// The drive recorder's parks: kept, offered to the saved best, and played back from REPLAY.
void Replays(platform::Scene& scene, const Gameplay& gameplay, const ParkingCityUi& ui);
// The rain over the car and the weather timer that starts and stops it.
void Weather(platform::Scene& scene);

// The rewarded videos of a driving scene: its advertisement manager, with the double-up button of
// the level-complete panel and the bonus panel it shows.
void Rewards(platform::Scene& scene, const ParkingCityUi& ui);
// The test drive's end: the level loader with its loading screen, TestDriveReturn and the HUD's
// countdown under the balances. Build it as the scene's last stage, after the spawner: whatever
// starts before it reads the test car, whatever starts later the player's own.
void TestDrive(platform::Scene& scene);

}  // namespace parkingcity

}  // namespace content
