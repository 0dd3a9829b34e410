// The parking city's geometry on its own: laying the city out (the City value, then its meshes);
// building it into a fresh scene (with the city laid out and every mesh made in the load, then again
// from a city already built, its meshes shared) until its colliders are in the physics world; and the
// frame drawn at 1280x720 through the offscreen driver (Mesa's llvmpipe here)
// from behind a car standing at the start, looking down the street, with the sun, its shadows and fog.
// Each timed frame ends with the GL finished (the driver's rasterising threads done), so a frame's
// drawing is counted in that frame and not in a later one. Prints the median, mean, 90th and 95th
// percentile and worst frame time, FPS, the work of all threads per frame, draw calls and triangles.
// The frame benchmark skips without a GL context.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

#include <sys/resource.h>

#include <glm/trigonometric.hpp>

#include "content/cars/CarTemplate.h"
#include "content/cars/DriveKit.h"
#include "content/cars/ParkingKit.h"
#include "content/city/CityLayout.h"
#include "content/city/CityMeshes.h"
#include "platform/Backends.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace city = content::city;

constexpr const char* kSceneName = "CityBench";

// The city with a sun, the fog and a camera behind a car at the start, as a driving scene has them.
void CityWithCar(platform::SceneStages& stages) {
  auto slot = std::make_shared<city::CitySlot>();
  city::AddCityStages(stages, slot);
  stages.Add([slot](platform::Scene& scene) {
    auto& settings = scene.CreateObject("RenderSettings").AddComponent<platform::render::RenderSettings>();
    settings.fogStart = 80.0f;
    settings.fogEnd = 450.0f;
    settings.shadowDistance = 80.0f;
    platform::SceneObject& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({50.0f, -35.0f, 0.0f});
    sun.AddComponent<platform::render::Light>();

    const city::Pose start = slot->city().CarStart();
    const glm::vec2 back(-std::sin(glm::radians(start.heading)), -std::cos(glm::radians(start.heading)));
    namespace cars = content::cars;
    if (platform::PrefabRef car = cars::CarTemplate(15, {.kits = {cars::ParkingKit, cars::DriveKit},
                                                         .positionWS = start.positionWS,
                                                         .headingDegrees = start.heading}))
      scene.Instantiate(*car);
    platform::SceneObject& eye = scene.CreateObject("MainCamera");
    eye.transform().SetPosition(start.positionWS + glm::vec3(back.x * 7.5f, 3.0f, back.y * 7.5f));
    eye.transform().SetEulerAngles({12.0f, start.heading, 0.0f});
    eye.AddComponent<platform::render::Camera>().farClip = 600.0f;
  });
}

double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// An engine whose city scene is built from `slot`.
std::unique_ptr<platform::Engine> HeadlessEngine(const std::shared_ptr<city::CitySlot>& slot) {
  auto engine = std::make_unique<platform::Engine>();
  engine->log().SetConsoleLevel(spdlog::level::err);
  engine->scenes().Register(
      {kSceneName, 90, [slot](platform::SceneStages& stages) { city::AddCityStages(stages, slot); }});
  return engine;
}

// The stages, the first frame and a ray cast, by which time every collider is in the physics world.
double BuildMs(platform::Engine& engine, city::CitySlot& slot) {
  const auto start = Clock::now();
  engine.scenes().LoadScene(kSceneName);
  engine.scenes().ProcessLoads();
  engine.Frame(1.0f / 60.0f);
  const glm::vec3 above = slot.city().CarStart().positionWS + glm::vec3(0.0f, 5.0f, 0.0f);
  benchmark::DoNotOptimize(
      platform::physics::PhysicsWorld::For(engine.activeScene()).RayCast(above, {0.0f, -1.0f, 0.0f}, 10.0f));
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The City value of the 100 places: surface, streets, ways in, safe points, clear zones and plan.
void BM_CityLayOut(benchmark::State& state) {
  for (auto _ : state) {
    const city::City value;
    benchmark::DoNotOptimize(value.SafePoints().size());
  }
}
BENCHMARK(BM_CityLayOut)->Iterations(5)->Unit(benchmark::kMillisecond);

// Every mesh family of a city laid out already.
void BM_CityMeshes(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto value = std::make_unique<const city::City>();
    state.ResumeTiming();
    const city::CityMeshes& meshes = value->meshes();
    benchmark::DoNotOptimize(meshes.BuildingTiles());
    benchmark::DoNotOptimize(meshes.PropTiles());
    benchmark::DoNotOptimize(meshes.PadColliders());
    benchmark::DoNotOptimize(meshes.GroundTiles());
    benchmark::DoNotOptimize(meshes.GroundCollider());
    benchmark::DoNotOptimize(meshes.WindowTexture());
    state.PauseTiming();
    value.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CityMeshes)->Iterations(5)->Unit(benchmark::kMillisecond);

// A load that lays the city out and makes every mesh, as the first load of the parking city does.
void BM_CityBuildFirst(benchmark::State& state) {
  for (auto _ : state) {
    auto slot = std::make_shared<city::CitySlot>();
    auto engine = HeadlessEngine(slot);
    state.SetIterationTime(BuildMs(*engine, *slot) / 1000.0);
    state.counters["objects"] = static_cast<double>(engine->activeScene().objects().size());
  }
}
BENCHMARK(BM_CityBuildFirst)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Loads from a city built already (as a retry's), each into a fresh engine.
void BM_CityBuild(benchmark::State& state) {
  auto slot = std::make_shared<city::CitySlot>();
  slot->city();
  BuildMs(*HeadlessEngine(slot), *slot);  // every mesh made
  for (auto _ : state) {
    auto engine = HeadlessEngine(slot);
    state.SetIterationTime(BuildMs(*engine, *slot) / 1000.0);
  }
}
BENCHMARK(BM_CityBuild)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CityFrame(benchmark::State& state) {
  auto engine = std::make_unique<platform::Engine>();
  engine->log().SetConsoleLevel(spdlog::level::err);
  platform::BackendOptions options;
  options.window = true;
  options.renderer.window.offscreen = true;
  options.renderer.window.vsync = false;
  const platform::Backends backends = platform::InstallBackends(*engine, options);
  if (backends.renderer == nullptr) {
    state.SkipWithError("no GL context");
    return;
  }
  engine->scenes().Register({kSceneName, 90, CityWithCar});
  engine->scenes().LoadScene(kSceneName);
  engine->scenes().ProcessLoads();
  auto frame = [&] {
    engine->Frame(1.0f / 60.0f);
    backends.renderer->Present();
    backends.renderer->Finish();
  };
  for (int i = 0; i < 30; ++i) frame();  // shaders compiled, meshes uploaded, the car settled
  std::vector<double> ms;
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    const auto start = Clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  // All threads' work per frame (llvmpipe rasterises on many): steadier than the wall clock on a busy machine.
  state.counters["cpu_ms_all_threads"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(ms.size());
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  state.counters["median_ms"] = sorted[sorted.size() / 2];
  state.counters["mean_ms"] = mean;
  state.counters["p90_ms"] = sorted[sorted.size() * 9 / 10];
  state.counters["p95_ms"] = sorted[sorted.size() * 95 / 100];
  state.counters["max_ms"] = sorted.back();
  state.counters["fps"] = 1000.0 / mean;
  state.counters["draw_calls"] = static_cast<double>(backends.renderer->stats().drawCalls);
  state.counters["triangles"] = static_cast<double>(backends.renderer->stats().triangles);
}
BENCHMARK(BM_CityFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
