// Drawing cost: a sandbox-like scene (ground, 30 lit boxes on a lot, shadows, fog, a route line and a
// little rain) drawn at 1280x720 through the offscreen driver, as the game draws a driving frame.
// Prints median frame milliseconds, FPS and the frame's draw calls and triangles. Set
// CURBSIDE_BENCH_SCREENSHOT=file.png to also save the picture, CURBSIDE_BENCH_NO_AA=1 to draw without
// anti-aliasing. Skips without a GL context.

#include <benchmark/benchmark.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"

namespace {

using namespace platform::render;
using platform::SceneObject;

// Fills the given scene with fixed positions, angles and colours, so the layout is the same from
// run to run. The renderer must already be installed only by the time frames are drawn, since
// nothing here draws.
void BuildSandbox(platform::Scene& scene) {
  // Each call makes a new material, so two boxes of the same colour still hold separate materials.
  auto material = [](glm::vec4 c) {
    auto m = std::make_shared<Material>();
    m->baseColor = c;
    return m;
  };
  SceneObject& ground = scene.CreateObject("Ground");
  ground.AddComponent<MeshRenderer>(MeshBuilder::Plane({400, 400}, {8, 8}), material({0.36f, 0.42f, 0.34f, 1}));
  SceneObject& lot = scene.CreateObject("Lot");
  // Raised 1 cm above the ground plane, since two surfaces at the same height would flicker
  // against each other in the depth test.
  lot.transform().SetPosition({0, 0.01f, 10});
  lot.AddComponent<MeshRenderer>(MeshBuilder::Plane({40, 30}), material({0.28f, 0.28f, 0.3f, 1}));
  const glm::vec4 palette[] = {{0.8f, 0.15f, 0.1f, 1}, {0.15f, 0.35f, 0.8f, 1}, {0.9f, 0.8f, 0.2f, 1},
                               {0.9f, 0.9f, 0.9f, 1},  {0.2f, 0.6f, 0.25f, 1},  {0.6f, 0.3f, 0.7f, 1}};
  // One mesh shared by all thirty boxes; only their transforms and materials differ.
  MeshRef car = MeshBuilder::Box({1.8f, 1.4f, 4.2f});
  for (int i = 0; i < 30; ++i) {
    SceneObject& box = scene.CreateObject("Box" + std::to_string(i));
    // Three rows of ten: box 23 gets row 2 and column 3, so it stands at x = -18 + 12 = -6 and z =
    // 2 + 16 = 18. The height 0.7 is half the box's 1.4.
    const int row = i / 10, col = i % 10;
    box.transform().SetPosition({-18.0f + 4.0f * static_cast<float>(col), 0.7f, 2.0f + 8.0f * static_cast<float>(row)});
    // Yaw in whole degrees from -10 to 9, scattered but repeatable: i = 0 gives -10, and i = 3
    // gives 111 % 20 - 10 = 1.
    box.transform().SetEulerAngles({0, static_cast<float>((i * 37) % 20) - 10.0f, 0});
    box.AddComponent<MeshRenderer>(car, material(palette[i % 6]));
  }
  SceneObject& pole = scene.CreateObject("Pole");
  pole.transform().SetPosition({6, 2.5f, -2});
  pole.AddComponent<MeshRenderer>(MeshBuilder::Cylinder(0.15f, 5.0f, 16), material({0.5f, 0.5f, 0.55f, 1}));
  SceneObject& ball = scene.CreateObject("Ball");
  ball.transform().SetPosition({-4, 1, -3});
  ball.AddComponent<MeshRenderer>(MeshBuilder::Sphere(1.0f, 32, 16), material({0.95f, 0.5f, 0.1f, 1}));
  SceneObject& route = scene.CreateObject("Route");
  auto& line = route.AddComponent<LineRenderer>();
  // Twenty-one points 1 m apart in z, from -6 to 14, weaving up to 2 m to either side. At y = 0.05
  // the line lies above both the ground and the lot.
  for (int i = 0; i <= 20; ++i)
    line.points.push_back({2.0f * std::sin(static_cast<float>(i) * 0.3f), 0.05f, -6.0f + static_cast<float>(i)});
  line.startWidth = line.endWidth = 0.4f;
  line.startColor = line.endColor = {0.2f, 0.9f, 1.0f, 0.8f};
  SceneObject& rain = scene.CreateObject("Rain");
  rain.transform().SetPosition({0, 12, 8});
  auto& drops = rain.AddComponent<ParticleSystem>();
  drops.emitBoxSize = {40, 0, 30};
  drops.direction = {0, -1, 0};
  drops.startSpeed = 12.0f;
  drops.spreadAngle = 2.0f;
  // With a lifetime of 1 s this levels off at about 400 live drops; at 12 m/s from a height of 12
  // m, a drop's life ends near the ground.
  drops.emissionRate = 400.0f;
  drops.lifetime = 1.0f;
  drops.startSize = drops.endSize = 0.03f;
  drops.startColor = drops.endColor = {0.75f, 0.8f, 0.9f, 0.5f};
  drops.stretchWithVelocity = true;
  SceneObject& sun = scene.CreateObject("Sun");
  sun.transform().SetEulerAngles({40, 50, 0});
  sun.AddComponent<Light>();
  auto& settings = scene.CreateObject("RenderSettings").AddComponent<RenderSettings>();
  settings.fogStart = 30.0f;
  settings.fogEnd = 250.0f;
  SceneObject& cam = scene.CreateObject("Camera");
  cam.transform().SetPosition({0, 6, -16});
  cam.transform().SetEulerAngles({18, 0, 0});
  // The far corners of the ground are about 295 m from the camera, so the far plane does not cut
  // them off.
  cam.AddComponent<Camera>().farClip = 500.0f;
}

void BM_RenderSandboxFrame1280x720(benchmark::State& state) {
  platform::Engine engine;
  engine.log().SetConsoleLevel(spdlog::level::warn);
  RendererOptions options;
  options.window.offscreen = true;
  options.window.vsync = false;
  std::unique_ptr<GlRenderer> created = GlRenderer::Create(engine.log(), options);
  // The raw pointer is kept because ownership moves to the render system below, which leaves the
  // unique_ptr empty while the loop still needs the renderer.
  GlRenderer* renderer = created.get();
  if (renderer == nullptr) {
    state.SkipWithError("no GL context through the offscreen driver");
    return;
  }
  // Only the variable's presence counts, so even a value of 0 turns anti-aliasing off. It is
  // applied before the warm-up, so those frames run at the measured quality.
  if (std::getenv("CURBSIDE_BENCH_NO_AA") != nullptr) {
    RenderQuality quality = renderer->quality();
    quality.antiAliasing = AntiAliasing::Off;
    renderer->SetQuality(quality);
  }
  platform::render::RenderSystem::Install(engine).SetBackend(std::move(created));
  BuildSandbox(engine.activeScene());
  for (int i = 0; i < 5; ++i) {  // shader compilation, first uploads, rain filling the air
    engine.Frame(1.0f / 60.0f);
    renderer->Present();
  }
  // Saved before Present, because a swap may leave the back buffer undefined, and before the clock
  // starts, so writing the picture is not timed.
  if (const char* shot = std::getenv("CURBSIDE_BENCH_SCREENSHOT")) {
    engine.Frame(1.0f / 60.0f);
    renderer->SaveScreenshot(shot);
    renderer->Present();
  }
  std::vector<double> ms;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    // The step is fixed at 1/60 s however long drawing takes, so a slow machine advances the scene
    // by the same amount per frame.
    engine.Frame(1.0f / 60.0f);
    renderer->Present();  // the swap waits for the frame to finish, so it is part of its cost
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  // llvmpipe queues frames: single frames can look cheap while every few swaps wait, so the mean over
  // the run (throughput) is the figure to read; the median shows the typical submit cost.
  const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double mean = ms.empty() ? 0.0 : total / static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  // For an even count this takes the upper of the two middle values: with 4 frames, the third
  // smallest.
  const double median = ms.empty() ? 0.0 : ms[ms.size() / 2];
  const RenderStats& s = renderer->stats();
  state.counters["median_ms"] = median;
  state.counters["mean_ms"] = mean;
  // Derived from the mean, not the median: 8 ms gives 125 FPS.
  state.counters["fps"] = mean > 0 ? 1000.0 / mean : 0.0;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["culled"] = s.objectsCulled;
  std::printf(
      "render sandbox 1280x720, %zu frames: mean %.2f ms (%.1f FPS), median %.2f ms, %d draw calls, "
      "%lld triangles (%lld shadow), %d culled\n",
      ms.size(), mean, mean > 0 ? 1000.0 / mean : 0.0, median, s.drawCalls, static_cast<long long>(s.triangles),
      static_cast<long long>(s.shadowTriangles), s.objectsCulled);
}
// With a minimum time the library may call the function several times with growing iteration
// counts, rebuilding engine and scene and printing a line each time.
BENCHMARK(BM_RenderSandboxFrame1280x720)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
