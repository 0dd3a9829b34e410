// The process's peak resident memory (VmHWM) for the parking city loaded and drawn: the game started
// as the app starts it, 300 frames drawn at 1280x720 through the offscreen driver (Mesa's llvmpipe
// here, which keeps GPU buffers and textures in the process), car standing at the start. The peak is
// reset when the scenario starts (/proc/self/clear_refs), but memory an earlier benchmark still holds
// counts, so run it on its own:
//   build/curbside_bench --benchmark_filter=CityPeakMemory
// Counters: peak_MB after the frames, start_MB resident before the game started, and the resident
// memory once the scene is built (before the first frame) and after the first frame drawn.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "GameHarness.h"
#include "state/ContentNames.h"

namespace {

// A "Vm...:" line of /proc/self/status in megabytes; 0 where there is none.
double StatusMegabytes(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string key = std::string(field) + ":";
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
  return 0.0;
}

void BM_CityPeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    // Writing 5 resets the peak to what is resident now (Linux 4.0 and later).
    std::ofstream("/proc/self/clear_refs") << "5";
    state.counters["start_MB"] = StatusMegabytes("VmRSS");
    bench::Game game = bench::StartGame(std::string(::state::kParkingCityScene), 10, true);
    if (game.backends.renderer == nullptr) {
      state.SkipWithError("no GL context");
      return;
    }
    state.counters["built_MB"] = StatusMegabytes("VmRSS");
    bench::Frame(game);
    state.counters["first_frame_MB"] = StatusMegabytes("VmRSS");
    for (int i = 1; i < 300; ++i) bench::Frame(game);
    state.counters["peak_MB"] = StatusMegabytes("VmHWM");
  }
}
BENCHMARK(BM_CityPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
