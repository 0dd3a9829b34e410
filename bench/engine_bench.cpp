// Engine frame cost: a scene of 1,000 objects, each with one behaviour doing a little work, run
// through the whole frame (starts, updates, timers, late updates, destroys, scene switch check).

#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace {

class Spinner : public platform::Behaviour {
 protected:
  void Update() override { angle += 1.0f; }
  float angle = 0.0f;
};

void BM_EngineFrame1000Behaviours(benchmark::State& state) {
  platform::Engine engine;
  engine.log().SetConsoleLevel(spdlog::level::off);
  platform::Scene& scene = engine.activeScene();
  {
    auto authoring = scene.BeginAuthoring();
    for (int i = 0; i < 1000; ++i) scene.CreateObject("Object" + std::to_string(i)).AddComponent<Spinner>();
  }
  engine.RunFrames(1);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  state.counters["objects"] = static_cast<double>(scene.objects().size());
}
BENCHMARK(BM_EngineFrame1000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_FindWithTagAmong1000(benchmark::State& state) {
  platform::Engine engine;
  engine.log().SetConsoleLevel(spdlog::level::off);
  platform::Scene& scene = engine.activeScene();
  for (int i = 0; i < 1000; ++i) scene.CreateObject("Object" + std::to_string(i));
  scene.CreateObject("Car").SetTag("Player2");
  for (auto _ : state) benchmark::DoNotOptimize(engine.FindWithTag("Player2"));
}
BENCHMARK(BM_FindWithTagAmong1000)->Unit(benchmark::kMicrosecond);

}  // namespace
