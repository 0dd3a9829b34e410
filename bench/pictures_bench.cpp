// Costs of the pictures made at run time: a licence plate's text rasterised again (each time the
// plate text changes, per plate), and the sixteen steering wheels painted once on the start-up
// worker. Prints the time per plate and for the whole set of wheels.

#include <benchmark/benchmark.h>

#include "content/ui/SteeringWheelPictures.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldText.h"

namespace {

void BM_PlateTextRasterised(benchmark::State& state) {
  platform::EngineConfig config;
  config.fixedFrameTime = 1.0f / 60.0f;
  platform::Engine engine(config);
  engine.log().SetConsoleLevel(spdlog::level::warn);
  platform::ui::UiSystem::Install(engine);
  platform::SceneObject& plate = engine.activeScene().CreateObject("Plate");
  plate.AddComponent<platform::render::MeshRenderer>(platform::render::MeshBuilder::Plane({0.5f, 0.1f}),
                                                     std::make_shared<platform::render::Material>());
  auto& text = plate.AddComponent<platform::ui::WorldText>();
  text.pixelSize = {512, 100};
  bool flip = false;
  for (auto _ : state) {
    text.SetText(flip ? "LX2740" : "AB-12 CDE");
    text.Refresh();
    flip = !flip;
    benchmark::DoNotOptimize(text.image()->rgba.data());
  }
}
BENCHMARK(BM_PlateTextRasterised)->Unit(benchmark::kMicrosecond);

// Once per run: the pictures are kept after the first paint.
void BM_SixteenSteeringWheelsPainted(benchmark::State& state) {
  for (auto _ : state) content::ui::PaintSteeringWheelPictures();
}
BENCHMARK(BM_SixteenSteeringWheelsPainted)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
