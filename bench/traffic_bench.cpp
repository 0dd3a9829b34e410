// The traffic alone: forty cars driving the parking city's lanes for a step of 1/60 s, with the
// signals cycling and the player's car (a stand-in) standing at the start — what the traffic adds to
// every frame before drawing. Prints the median and mean step.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "content/city/CityLayout.h"
#include "content/city/Traffic.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/traffic/TrafficSystem.h"
#include "state/ContentNames.h"

namespace {

void BM_TrafficStep(benchmark::State& state) {
  static const content::city::City city;
  platform::EngineConfig config;
  config.fixedFrameTime = 1.0f / 60.0f;
  platform::Engine engine(config);
  engine.log().SetConsoleLevel(spdlog::level::err);  // no UI system here: the plates' text is left out
  platform::Scene& scene = engine.activeScene();
  platform::SceneObject& stand = scene.CreateObject("Car");
  stand.SetTag(std::string(state::kPlayerCarTag));
  stand.transform().SetPosition(city.CarStart().positionWS);
  const auto approaches = content::city::AddTrafficSignals(scene, city);
  auto& traffic = content::city::AddTraffic(scene, city, content::city::BuildTrafficNetwork(city, approaches),
                                            static_cast<int>(state.range(0)), nullptr);
  engine.RunFrames(120);  // laid out and moving
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    traffic.Step(1.0f / 60.0f);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  bench::ReportFrameTimes(state, ms);
}
BENCHMARK(BM_TrafficStep)->Arg(40)->Iterations(3600)->Unit(benchmark::kMillisecond);

}  // namespace
