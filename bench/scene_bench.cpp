// The game's own screens drawn as a player sees them: the main menu and the test drive (a Golf GTI on
// the road, physics and every behaviour running) at 1280x720
// through the offscreen driver (Mesa's llvmpipe here), every back end in place. Prints the median and
// mean frame time and the FPS; the first benchmark also times the start: engine, back ends and the
// menu scene up to the first drawn frame. Skips without a GL context.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

#include "content/scenes/SceneTable.h"
#include "platform/Backends.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/GlRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Game {
  std::unique_ptr<platform::Engine> engine;
  platform::Backends backends;
};

Game StartGame(const std::string& scene, int carSel = 0) {
  Game game;
  platform::EngineConfig config;
  config.dataDir = std::filesystem::temp_directory_path() / "curbside-bench";
  game.engine = std::make_unique<platform::Engine>(std::move(config));
  game.engine->log().SetConsoleLevel(spdlog::level::err);
  game.engine->prefs().SetInt("carSel", carSel);
  platform::BackendOptions options;
  options.window = true;
  options.renderer.window.offscreen = true;
  options.renderer.window.vsync = false;
  game.backends = platform::InstallBackends(*game.engine, options);
  content::RegisterScenes(game.engine->scenes());
  game.engine->scenes().LoadScene(scene);
  game.engine->scenes().ProcessLoads();
  return game;
}

void Frame(Game& game) {
  game.engine->Frame(1.0f / 60.0f);
  game.backends.renderer->Present();
}

// Start to first frame, the way the app starts (one measurement per run of the process).
void BM_StartToFirstMenuFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = Clock::now();
    Game game = StartGame(content::kMainMenuName);
    if (game.backends.renderer == nullptr) {
      state.SkipWithError("no GL context");
      return;
    }
    Frame(game);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_StartToFirstMenuFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void SceneFrames(benchmark::State& state, const char* scene, int carSel) {
  Game game = StartGame(scene, carSel);
  if (game.backends.renderer == nullptr) {
    state.SkipWithError("no GL context");
    return;
  }
  for (int i = 0; i < 30; ++i) Frame(game);  // shaders compiled, caches warm
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = Clock::now();
    Frame(game);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  state.counters["median_ms"] = sorted[sorted.size() / 2];
  state.counters["mean_ms"] = mean;
  state.counters["fps"] = 1000.0 / mean;
  state.counters["triangles"] = static_cast<double>(game.backends.renderer->stats().triangles);
  state.counters["draw_calls"] = static_cast<double>(game.backends.renderer->stats().drawCalls);
}
void BM_MainMenuFrame(benchmark::State& state) { SceneFrames(state, content::kMainMenuName, 0); }
void BM_TestDriveFrame(benchmark::State& state) { SceneFrames(state, content::kParkingCityName, 14); }
BENCHMARK(BM_MainMenuFrame)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestDriveFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
