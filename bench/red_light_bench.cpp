// What the red-light guards cost a frame: a headless engine with physics and animation, a street of
// guarded approaches 30 m apart (each with its light, its two volumes and its stop line) and the
// player's car (a weightless body on the player-car layer) driving down it at 54 km/h on red, so
// every approach arms and fines as the car passes, plus a traffic car on the traffic layer beside it
// that the volumes must ignore. The argument is the number of guards; 0 is the same scene without
// them. Prints the mean frame time per guard count.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/city/CityLayout.h"
#include "content/city/RedLightGuards.h"
#include "parking/CrashManager.h"
#include "parking/ParkingLayers.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/traffic/TrafficLight.h"
#include "platform/ui/Text.h"

namespace {

using platform::SceneObject;

constexpr float kGuardSpacing = 30.0f;
constexpr float kMetresPerFrame = 15.0f / 60.0f;

struct Street {
  std::unique_ptr<platform::Engine> engine;
  SceneObject* car = nullptr;
  SceneObject* traffic = nullptr;
  float length = 0.0f;
};

SceneObject& Car(platform::Scene& scene, const char* name, int layer, float x) {
  SceneObject& car = scene.CreateObject(name);
  car.SetLayer(layer);
  car.transform().SetPosition({x, content::city::kStreetY, -20.0f});
  auto& box = car.AddComponent<platform::physics::BoxCollider>();
  box.size = {1.8f, 1.4f, 4.4f};
  box.center = {0.0f, 0.8f, 0.0f};
  car.AddComponent<platform::physics::Rigidbody>().useGravity = false;
  return car;
}

Street BuildStreet(int guards) {
  Street street;
  street.engine = std::make_unique<platform::Engine>();
  platform::Engine& engine = *street.engine;
  engine.log().SetConsoleLevel(spdlog::level::err);
  platform::physics::PhysicsSystem::Install(engine);
  platform::anim::AnimationSystem::Install(engine);
  platform::Scene& scene = engine.activeScene();
  auto authoring = scene.BeginAuthoring();
  auto& label = scene.CreateObject("CrashText").AddComponent<platform::ui::Text>("0/3");
  SceneObject& group = scene.CreateObject("RedLightGuards");
  for (int i = 0; i < guards; ++i) {
    SceneObject& signal = scene.CreateObject("Signal");
    signal.AddComponent<platform::traffic::TrafficLight>().SetPhase(platform::traffic::SignalPhase::Red);
    content::city::AddRedLightGuard(
        scene, group,
        {.stopLineXZ = {0.0f, kGuardSpacing * static_cast<float>(i + 1)}, .direction = {0.0f, 1.0f}, .halfWidth = 3.5f},
        signal, {.message = nullptr, .crashText = label, .wallet = {}});
  }
  street.car = &Car(scene, "Car", parking::kPlayerCarLayer, 0.0f);
  street.car->SetTag("Player2");
  street.car->AddComponent<parking::CrashManager>();
  street.traffic = &Car(scene, "TrafficCar", parking::kTrafficCarLayer, 2.2f);
  street.length = kGuardSpacing * static_cast<float>(guards + 1) + 20.0f;
  return street;
}

void BM_RedLightGuardsFrame(benchmark::State& state) {
  Street street = BuildStreet(static_cast<int>(state.range(0)));
  street.engine->RunFrames(30);
  float z = -20.0f;
  for (auto _ : state) {
    z += kMetresPerFrame;
    if (z > street.length) z = -20.0f;
    street.car->transform().SetPosition({0.0f, content::city::kStreetY, z});
    street.traffic->transform().SetPosition({2.2f, content::city::kStreetY, z + 12.0f});
    street.engine->RunFrames(1);
  }
  state.counters["fines"] = static_cast<double>(-street.engine->prefs().GetInt("MoneyAmount") / 200);
}

}  // namespace

BENCHMARK(BM_RedLightGuardsFrame)->Arg(0)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
