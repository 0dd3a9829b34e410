#pragma once
// The game started the way the app starts it, for whole-scene benchmarks: an engine with its store in
// a temporary directory, every back end (a window through the offscreen driver when drawing), the
// scene table, and the first scene loaded with the given car chosen. CURBSIDE_BENCH_NO_AA=1 draws
// without anti-aliasing, to compare other changes without its cost.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "content/scenes/SceneTable.h"
#include "platform/Backends.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/GlRenderer.h"

namespace bench {

struct Game {
  std::unique_ptr<platform::Engine> engine;
  platform::Backends backends;
};

inline Game StartGame(const std::string& scene, int carSel, bool draw = true,
                      const content::SceneOptions& sceneOptions = {}) {
  Game game;
  platform::EngineConfig config;
  config.dataDir = std::filesystem::temp_directory_path() / "curbside-bench";
  game.engine = std::make_unique<platform::Engine>(std::move(config));
  game.engine->log().SetConsoleLevel(spdlog::level::err);
  game.engine->prefs().SetInt("carSel", carSel);
  platform::BackendOptions options;
  options.window = draw;
  options.renderer.window.offscreen = true;
  options.renderer.window.vsync = false;
  game.backends = platform::InstallBackends(*game.engine, options);
  if (game.backends.renderer != nullptr && std::getenv("CURBSIDE_BENCH_NO_AA") != nullptr) {
    platform::render::RenderQuality quality = game.backends.renderer->quality();
    quality.antiAliasing = platform::render::AntiAliasing::Off;
    game.backends.renderer->SetQuality(quality);
  }
  content::RegisterScenes(game.engine->scenes(), sceneOptions);
  game.engine->scenes().LoadScene(scene);
  game.engine->scenes().ProcessLoads();
  return game;
}

inline void Frame(Game& game) {
  game.engine->Frame(1.0f / 60.0f);
  if (game.backends.renderer != nullptr) game.backends.renderer->Present();
}

// The CPU time of every thread of the process so far (llvmpipe rasterises on many): steadier than the
// wall clock on a busy machine.
inline double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Median and mean frame time and the FPS of the mean, as counters.
inline void ReportFrameTimes(benchmark::State& state, const std::vector<double>& ms) {
  if (ms.empty()) return;
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  state.counters["median_ms"] = sorted[sorted.size() / 2];
  state.counters["mean_ms"] = mean;
  state.counters["fps"] = 1000.0 / mean;
}

// Times one frame per benchmark iteration and reports the frame times, with the triangles and draw
// calls of the last frame when the game draws.
inline void TimeFrames(benchmark::State& state, Game& game) {
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Frame(game);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  ReportFrameTimes(state, ms);
  if (game.backends.renderer != nullptr) {
    state.counters["triangles"] = static_cast<double>(game.backends.renderer->stats().triangles);
    state.counters["draw_calls"] = static_cast<double>(game.backends.renderer->stats().drawCalls);
  }
}

}  // namespace bench
