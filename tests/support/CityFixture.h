#pragma once
// The parking city headless with the player's car and a driving bot at the wheel, plus helpers to
// stand the car anywhere, put the bay at a given place and drive the bot until it is done. The city's
// layout, the same value the scene lays out, is built once for each test suite.

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include <glm/gtc/quaternion.hpp>

#include "content/city/CityLayout.h"
#include "content/scenes/ParkingCityScene.h"
#include "parking/CrashManager.h"
#include "parking/ParkingManager.h"
#include "parking/RayScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/traffic/TrafficSystem.h"
#include "platform/vehicle/VehicleBody.h"
#include "state/ContentNames.h"
#include "support/CityRoutes.h"
#include "support/DrivingBot.h"
#include "support/GameFixture.h"
#include "support/SharedCity.h"

namespace testsupport {

class CityTest : public SharedCity<GameTest> {
 protected:
  explicit CityTest(const content::SceneOptions& options = {},
                    const platform::EngineConfig& config = TestEngineConfig())
      : SharedCity<GameTest>(options, config) {}
  // The city with no traffic, for a drive that is about something else.
  static content::SceneOptions NoTraffic() {
    content::SceneOptions options;
    options.traffic = content::city::TrafficDensity::Off;
    return options;
  }

  // The Mercedes V-Class: the longest car of the catalogue, so every bay that takes it takes all.
  static constexpr int kLargestCar = 15;

  void StartCity(int carIndex = kLargestCar) {
    prefs().SetInt("carSel", carIndex);
    Load(state::kParkingCityScene);
    engine.RunFrames(80);  // the scene behaviours find the car (the last after 1 s)
    car = engine.FindWithTag("Player2");
    ASSERT_NE(car, nullptr);
    bot = &engine.activeScene().CreateObject("DrivingBot").AddComponent<DrivingBot>();
    bot->Attach(*car);
    engine.RunFrames(1);
  }

  parking::RayScript& Detector() { return *car->FindChild("RayFL")->GetComponent<parking::RayScript>(); }
  parking::CrashManager& Crashes() { return *car->GetComponent<parking::CrashManager>(); }
  parking::ParkingManager& Manager() {
    return *Object(std::string(state::kParkingManagerName)).GetComponent<parking::ParkingManager>();
  }
  platform::vehicle::VehicleBody& Body() { return *car->GetComponent<platform::vehicle::VehicleBody>(); }
  GroundPose CarPose() const { return {{bot->CarCentre().x, bot->CarCentre().z}, bot->CarHeading()}; }

  // Stands the car still with its centre at (x, z) on the surface there, facing `heading`.
  void PutCar(glm::vec2 xz, float heading) {
    bot->Release();
    const float y = Layout().SurfaceHeightAt(xz) + 0.05f;
    Body().Teleport({xz.x, y, xz.y}, glm::quat(glm::vec3(0.0f, glm::radians(heading), 0.0f)));
    engine.RunFrames(45);
  }

  // Puts the bay and the route target at place `number`, as a draw of that number would.
  void PutBayAt(int number) {
    parking::ParkingManager& m = Manager();
    const content::city::Place& p = Layout().PlaceAt(number);
    m.a = number;
    m.parkingSpot->transform().SetPosition(p.bayWS);
    m.parkingSpot->transform().SetEulerAngles({p.xAngle, 0.0f, p.heading});
    m.target->transform().SetPosition(p.targetWS);
    engine.RunFrames(2);
  }

  // Runs until the bot is done (true) or `seconds` of game time have passed (false).
  bool DriveUntilDone(float seconds) {
    return engine.RunUntil([&] { return bot->done(); }, static_cast<int>(seconds * 60.0f));
  }

  // The car's centre relative to the bay of place `number`: along its length and across it (m).
  glm::vec2 OffsetInBay(int number) const {
    const content::city::Access& a = Layout().AccessTo(number);
    const glm::vec2 rel =
        glm::vec2(bot->CarCentre().x, bot->CarCentre().z) - glm::vec2(a.bayCentreWS.x, a.bayCentreWS.z);
    const glm::vec2 e = a.entryDirection;
    return {glm::dot(rel, e), rel.x * e.y - rel.y * e.x};
  }

  // Where the bot is and how it is doing, and the nearest traffic car, for a failure's message.
  std::string Where() {
    std::string text = "the car is at " + std::to_string(bot->CarCentre().x) + ", " +
                       std::to_string(bot->CarCentre().z) + " going " + std::to_string(bot->SpeedKmh()) +
                       " km/h, having waited " + std::to_string(bot->waitedSeconds) + " s for traffic and lights";
    const glm::vec2 at(bot->CarCentre().x, bot->CarCentre().z);
    text += ", heading " + std::to_string(bot->CarHeading()) + ", free ahead " + std::to_string(bot->freeAhead);
    if (bot->freeAhead < 1e29f) text += " for " + bot->blockedBy;
    const platform::traffic::TrafficSystem::Car* nearest = nullptr;
    float distance = 1e30f;
    std::string described;
    if (platform::SceneObject* o = engine.Find("Traffic"))
      if (auto* system = o->GetComponent<platform::traffic::TrafficSystem>())
        for (std::size_t i = 0; i < system->cars().size(); ++i) {
          const auto& other = system->cars()[i];
          const glm::vec3 p = other.object->transform().position();
          if (glm::distance(at, glm::vec2(p.x, p.z)) < distance) {
            distance = glm::distance(at, glm::vec2(p.x, p.z));
            nearest = &other;
            described = system->Describe(static_cast<int>(i));
          }
        }
    if (nearest != nullptr) {
      const glm::vec3 p = nearest->object->transform().position(), f = nearest->object->transform().forward();
      text += "; the nearest traffic car " + std::to_string(distance) + " m off at " + std::to_string(p.x) + ", " +
              std::to_string(p.z) + " facing " + std::to_string(f.x) + ", " + std::to_string(f.z) + " going " +
              std::to_string(nearest->speed) + " m/s: " + described;
    }
    return text;
  }

  platform::SceneObject* car = nullptr;
  DrivingBot* bot = nullptr;
};

}  // namespace testsupport
