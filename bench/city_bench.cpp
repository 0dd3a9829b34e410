// The parking city as a player meets it: the start of the process up to the first frame with the car
// drivable, the headless frame (physics and every behaviour, no drawing) with the car driving down a
// street, and the drawn frame at 1280x720 through the offscreen driver (Mesa's llvmpipe here). Prints
// medians, means, FPS and the process's peak memory (VmHWM). The two frames again with no traffic cars,
// with the gear lever in Reverse and the back-up picture open, at dusk with the low beam on, and with both;
// the drawn frame at each graphics setting of the settings screen (quality levels 0, 1 and 5).

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "state/ContentNames.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::Frame;
using bench::Game;

Game StartCity(bool draw, const content::SceneOptions& options = {}) {
  return bench::StartGame(std::string(::state::kParkingCityScene), 10, draw, options);
}

double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

void Report(benchmark::State& state, const std::vector<double>& ms) {
  bench::ReportFrameTimes(state, ms);
  state.counters["peak_MB"] = PeakMegabytes();
}

// Process start (engine, back ends, the city's build) to the first drawn frame with the car in it.
void BM_StartToFirstDrivableCityFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = Clock::now();
    Game game = StartCity(true);
    if (game.backends.renderer == nullptr) {
      state.SkipWithError("no GL context");
      return;
    }
    // The spawner puts the car in during the first frame's start steps.
    while (game.engine->FindWithTag("Player2") == nullptr && game.engine->time().frameCount() < 10) Frame(game);
    Frame(game);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_StartToFirstDrivableCityFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole scene built (city, bay, managers, HUD, spawner) and its first frame, which spawns the car
// and wakes every behaviour; headless, so drawing is left out.
void BM_CitySceneBuild(benchmark::State& state) {
  Game game = StartCity(false);
  Frame(game);
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = Clock::now();
    game.engine->scenes().LoadScene(::state::kParkingCityScene);
    game.engine->scenes().ProcessLoads();
    Frame(game);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  Report(state, ms);
}
BENCHMARK(BM_CitySceneBuild)->Iterations(5)->Unit(benchmark::kMillisecond);

// Frames while the car drives down the street with the gas held; with `backUpView`, the gear lever
// is in Reverse first, so the car backs down the street with the back-up picture on show (its
// camera drawing into its texture every frame). `options` set the light (dusk, the low beam).
// `quality` is the engine quality level the frame is drawn at (unset: the engine's default).
void CityFrames(benchmark::State& state, bool draw, bool backUpView = false, const content::SceneOptions& options = {},
                std::optional<int> quality = std::nullopt) {
  Game game = StartCity(draw, options);
  if (draw && game.backends.renderer == nullptr) {
    state.SkipWithError("no GL context");
    return;
  }
  if (quality)
    if (auto* render = platform::render::RenderSystem::Of(*game.engine)) render->SetQualityLevel(*quality, true);
  for (int i = 0; i < 60; ++i) Frame(game);  // the car is found, shaders compiled, caches warm
  if (backUpView) {
    // Down to Reverse from wherever the lever shows the gearbox standing (two steps reach it from Drive).
    for (platform::input::Key key : {platform::input::Key::Q, platform::input::Key::Q}) {
      game.backends.input->scripted().TapKey(key);
      Frame(game);
    }
    if (game.engine->Find("BackUpCameraImage") == nullptr) {
      state.SkipWithError("the back-up view did not open");
      return;
    }
  }
  game.backends.input->scripted().KeyDown(platform::input::Key::W);
  for (int i = 0; i < 30; ++i) Frame(game);
  std::vector<double> ms;
  const double cpuBefore = bench::ProcessCpuMs();
  for (auto _ : state) {
    const auto start = Clock::now();
    Frame(game);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  state.counters["cpu_ms_all_threads"] = (bench::ProcessCpuMs() - cpuBefore) / static_cast<double>(ms.size());
  Report(state, ms);
  if (draw) {
    state.counters["triangles"] = static_cast<double>(game.backends.renderer->stats().triangles);
    state.counters["draw_calls"] = static_cast<double>(game.backends.renderer->stats().drawCalls);
  }
}
void BM_CityHeadlessFrame(benchmark::State& state) { CityFrames(state, false); }
void BM_CityDrawnFrame(benchmark::State& state) { CityFrames(state, true); }
// The same streets with no traffic cars, to see what the traffic adds.
content::SceneOptions NoTraffic() {
  content::SceneOptions options;
  options.traffic = content::city::TrafficDensity::Off;
  return options;
}
void BM_CityHeadlessFrameNoTraffic(benchmark::State& state) { CityFrames(state, false, false, NoTraffic()); }
void BM_CityDrawnFrameNoTraffic(benchmark::State& state) { CityFrames(state, true, false, NoTraffic()); }
void BM_CityHeadlessFrameBackUpView(benchmark::State& state) { CityFrames(state, false, true); }
void BM_CityDrawnFrameBackUpView(benchmark::State& state) { CityFrames(state, true, true); }
// At dusk with the low beam on: the two cones lighting the road ahead of the car.
content::SceneOptions AtDusk(bool headlights) {
  content::SceneOptions options;
  options.dusk = true;
  options.headlights = headlights;
  return options;
}
// Dusk alone, to tell what the low sun costs from what the beams do.
void BM_CityDrawnFrameDusk(benchmark::State& state) { CityFrames(state, true, false, AtDusk(false)); }
void BM_CityHeadlessFrameHeadlights(benchmark::State& state) { CityFrames(state, false, false, AtDusk(true)); }
void BM_CityDrawnFrameHeadlights(benchmark::State& state) { CityFrames(state, true, false, AtDusk(true)); }
// The low beam on and the back-up view open (it looks away from the beams).
void BM_CityDrawnFrameHeadlightsBackUpView(benchmark::State& state) { CityFrames(state, true, true, AtDusk(true)); }
// The settings' low, medium and high graphics.
void BM_CityDrawnFrameQuality(benchmark::State& state) {
  CityFrames(state, true, false, {}, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_CityDrawnFrameQuality)->Arg(0)->Arg(1)->Arg(5)->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityHeadlessFrame)->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityDrawnFrame)->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityHeadlessFrameNoTraffic)->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityDrawnFrameNoTraffic)->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityHeadlessFrameBackUpView)->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityDrawnFrameBackUpView)->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityHeadlessFrameHeadlights)->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityDrawnFrameDusk)->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityDrawnFrameHeadlights)->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityDrawnFrameHeadlightsBackUpView)->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace
