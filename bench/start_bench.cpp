// The start of the game into the parking city, step by step, the way the app starts: the engine and
// its store, the scene table (which sets the city and the pictures building on workers), the back
// ends (window, GL set-up, input, physics, sound), the scene built, and the first frame drawn with
// the player's car in it. Prints each step's milliseconds as a counter and the whole as the time.
// A start is cold only once per process, so it runs one iteration: run it on its own,
//   build/curbside_bench --benchmark_filter=StartToFirstDrivableFrame
// It draws through the offscreen driver; CURBSIDE_BENCH_WINDOW=1 opens a real window instead (under
// xvfb-run, say). Skips without a GL context.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "content/scenes/SceneTable.h"
#include "platform/Backends.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/GlRenderer.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point& from) {
  const auto now = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - from).count();
  from = now;
  return ms;
}

void BM_StartToFirstDrivableFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = Clock::now();
    auto step = start;
    platform::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "curbside-bench-start";
    auto engine = std::make_unique<platform::Engine>(std::move(config));
    engine->log().SetConsoleLevel(spdlog::level::err);
    // What the menu writes on the very first start, so a car is chosen.
    if (!engine->prefs().HasKey(::state::keys::carSel)) ::state::WriteFirstStartDefaults(engine->prefs());
    state.counters["engine_ms"] = MsSince(step);

    const std::future<void> workAhead = content::RegisterScenes(
        engine->scenes(), std::string(::state::kParkingCityScene), {}, engine->prefs().GetInt(::state::keys::carSel));
    state.counters["scene_table_ms"] = MsSince(step);

    platform::BackendOptions options;
    options.window = true;
    options.audioDevice = true;
    options.renderer.window.offscreen = std::getenv("CURBSIDE_BENCH_WINDOW") == nullptr;
    options.renderer.window.vsync = false;
    const platform::Backends backends = platform::InstallBackends(*engine, options);
    if (backends.renderer == nullptr) {
      state.SkipWithError("no GL context");
      return;
    }
    state.counters["back_ends_ms"] = MsSince(step);

    engine->scenes().LoadScene(std::string(::state::kParkingCityScene));
    engine->scenes().ProcessLoads();
    state.counters["scene_built_ms"] = MsSince(step);

    int frames = 0;
    do {
      engine->Frame(1.0f / 60.0f);
      backends.renderer->Present();
      ++frames;
    } while (engine->FindWithTag(::state::kPlayerCarTag) == nullptr && frames < 10);
    if (engine->FindWithTag(::state::kPlayerCarTag) == nullptr) {
      state.SkipWithError("no player's car after 10 frames");
      return;
    }
    state.counters["first_frame_ms"] = MsSince(step);
    state.counters["frames"] = frames;
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_StartToFirstDrivableFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
