// One physics step of the player's car in a city-sized scene: a 2 km x 1.3 km triangle-mesh ground
// (10 m grid), 500 static boxes (buildings, kerbs, bollards), 20 trigger volumes (bays, cameras,
// lights) and one ray-cast vehicle driving in circles. Prints the median step time; the budget for
// the whole step is 40 us. Headless: only the engine core and the physics module.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/vehicle/VehicleBody.h"
#include "support/GenericCar.h"

namespace {

using namespace platform;
using namespace platform::physics;

std::shared_ptr<render::Mesh> Grid(float sizeX, float sizeZ, int cellsX, int cellsZ) {
  auto mesh = std::make_shared<render::Mesh>();
  for (int z = 0; z <= cellsZ; ++z)
    for (int x = 0; x <= cellsX; ++x)
      mesh->positions.push_back({-sizeX / 2 + sizeX * x / cellsX, 0.0f, -sizeZ / 2 + sizeZ * z / cellsZ});
  auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cellsX + 1) + x); };
  for (int z = 0; z < cellsZ; ++z)
    for (int x = 0; x < cellsX; ++x)
      mesh->indices.insert(mesh->indices.end(),
                           {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
  return mesh;
}

struct City {
  std::unique_ptr<Engine> engine;
  vehicle::VehicleBody* car = nullptr;
  PhysicsWorld* world = nullptr;
};

City BuildCity() {
  City city;
  city.engine = std::make_unique<Engine>();
  city.engine->log().SetConsoleLevel(spdlog::level::warn);
  PhysicsSystem::Install(*city.engine);
  Scene& scene = city.engine->activeScene();
  auto& ground = scene.CreateObject("Ground");
  ground.AddComponent<MeshCollider>().mesh = Grid(2000, 1300, 200, 130);
  // Buildings on a 25 x 20 grid of blocks, 80 m apart; the car drives in the open square at the centre.
  int n = 0;
  for (int bx = 0; bx < 25 && n < 500; ++bx)
    for (int bz = 0; bz < 20 && n < 500; ++bz, ++n) {
      const float x = -960.0f + bx * 80.0f, z = -620.0f + bz * 65.0f;
      if (std::abs(x) < 60 && std::abs(z) < 60) continue;
      auto& b = scene.CreateObject("Building");
      b.transform().SetPosition({x, 10, z});
      b.AddComponent<BoxCollider>().size = {30, 20, 30};
    }
  for (int i = 0; i < 20; ++i) {
    auto& t = scene.CreateObject("Volume");
    t.transform().SetPosition({-950.0f + i * 100.0f, 1.5f, 40.0f * (i % 3 - 1)});
    auto& c = t.AddComponent<BoxCollider>();
    c.size = {6, 3, 6};
    c.isTrigger = true;
  }
  auto& v = testsupport::BuildGenericCar(scene, {0, 0.4f, 0}, glm::identity<glm::quat>(), true);
  v.throttle = 0.5f;
  v.steering = 0.5f;
  city.car = &v;
  city.world = &PhysicsWorld::For(scene);
  city.engine->RunFrames(60);  // built, settled and rolling
  return city;
}

void BM_PhysicsStepVehicleInCity(benchmark::State& state) {
  City city = BuildCity();
  Scene& scene = city.engine->activeScene();
  PhysicsSystem& system = *PhysicsSystem::Of(*city.engine);
  std::vector<double> us;
  us.reserve(1 << 16);
  for (auto _ : state) {
    // Keep the car near the centre whatever the iteration count.
    city.car->throttle = city.car->speedKmh() < 20 ? 0.5f : 0.0f;
    const auto t0 = std::chrono::steady_clock::now();
    system.FixedStep(scene, 1.0f / 60.0f);
    const auto t1 = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(us.begin(), us.end());
  const double median = us.empty() ? 0 : us[us.size() / 2];
  state.counters["median_us"] = median;
  std::printf(
      "physics step, 1 vehicle, 2 km x 1.3 km mesh ground, 500 boxes, 20 triggers: median %.1f us "
      "(budget 40 us), %zu steps\n",
      median, us.size());
}
BENCHMARK(BM_PhysicsStepVehicleInCity)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
