// The game's own screens drawn as a player sees them: the main menu, the test drive (a Golf GTI on
// the road, physics and every behaviour running), the level select and the two small levels at 1280x720
// through the offscreen driver (Mesa's llvmpipe here), every back end in place. Prints the median and
// mean frame time and the FPS; the first benchmark also times the start: engine, back ends and the
// menu scene up to the first drawn frame. Skips without a GL context.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "GameHarness.h"
#include "state/ContentNames.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::Frame;
using bench::Game;
using bench::StartGame;

// Start to first frame, the way the app starts (one measurement per run of the process).
void BM_StartToFirstMenuFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = Clock::now();
    Game game = StartGame(std::string(::state::kMainMenuScene), 0);
    if (game.backends.renderer == nullptr) {
      state.SkipWithError("no GL context");
      return;
    }
    Frame(game);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_StartToFirstMenuFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void SceneFrames(benchmark::State& state, std::string_view scene, int carSel) {
  Game game = StartGame(std::string(scene), carSel);
  if (game.backends.renderer == nullptr) {
    state.SkipWithError("no GL context");
    return;
  }
  for (int i = 0; i < 30; ++i) Frame(game);  // shaders compiled, caches warm
  bench::TimeFrames(state, game);
}
void BM_MainMenuFrame(benchmark::State& state) { SceneFrames(state, ::state::kMainMenuScene, 0); }
void BM_TestDriveFrame(benchmark::State& state) { SceneFrames(state, ::state::kTestTrackScene, 14); }
BENCHMARK(BM_MainMenuFrame)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestDriveFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

// The level select and the two small driving levels, each with the Golf GTI.
void BM_LevelSelectFrame(benchmark::State& state) { SceneFrames(state, ::state::kLevelSelectScene, 0); }
void BM_PracticeDistrictFrame(benchmark::State& state) { SceneFrames(state, ::state::kLevel1Scene, 14); }
void BM_ToyTownFrame(benchmark::State& state) { SceneFrames(state, ::state::kLevel2Scene, 14); }
BENCHMARK(BM_LevelSelectFrame)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PracticeDistrictFrame)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToyTownFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
