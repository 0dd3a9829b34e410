// What a main-menu transition costs on top of a still menu: the settings panel opened and closed
// again and again (the button group sliding out and in, the panel's card rising and dropping, the
// behaviours' waits), against the same number of frames of the menu standing still. Drawn at
// 1280x720 through the offscreen driver, and headless for the game's own work alone (animation, UI
// layout, sequences) in microseconds. Prints the mean frame of each and the difference.
//   build/curbside_bench --benchmark_filter=MenuTransition

#include <benchmark/benchmark.h>

#include <chrono>

#include "GameHarness.h"
#include "menus/ButtonAnimationsManagerScript.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "state/ContentNames.h"

namespace {

using Clock = std::chrono::steady_clock;

double MeanFrameUs(bench::Game& game, int frames) {
  const auto start = Clock::now();
  for (int i = 0; i < frames; ++i) bench::Frame(game);
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
}

void MenuTransition(benchmark::State& state, bool draw) {
  bench::Game game = bench::StartGame(std::string(::state::kMainMenuScene), 1, draw);
  if (draw && game.backends.renderer == nullptr) {
    state.SkipWithError("no GL context");
    return;
  }
  platform::Engine& engine = *game.engine;
  // The first-start question would cover the menu: the player has answered it.
  if (platform::SceneObject* question = engine.activeScene().FindIncludingInactive("TutorialPopUp"))
    question->SetActive(false);
  auto* buttons = engine.activeScene().FindComponent<menus::ButtonAnimationsManagerScript>();
  if (buttons == nullptr) {
    state.SkipWithError("no menu buttons");
    return;
  }
  for (int i = 0; i < 60; ++i) bench::Frame(game);  // the group in place, shaders compiled
  constexpr int kHalf = 24;                         // 0.4 s: each clip and wait ends inside it
  double still = 0.0, moving = 0.0;
  int rounds = 0;
  for (auto _ : state) {
    still += MeanFrameUs(game, 2 * kHalf);
    buttons->PlaySettingsButtonAnim();
    double open = MeanFrameUs(game, kHalf);
    buttons->PlaySettingsButtonExitAnim();
    moving += (open + MeanFrameUs(game, kHalf)) / 2.0;
    ++rounds;
  }
  state.counters["still_frame_us"] = still / rounds;
  state.counters["transition_frame_us"] = moving / rounds;
  state.counters["extra_us"] = (moving - still) / rounds;
}

void BM_MenuTransitionDrawn(benchmark::State& state) { MenuTransition(state, true); }
void BM_MenuTransitionHeadless(benchmark::State& state) { MenuTransition(state, false); }
BENCHMARK(BM_MenuTransitionDrawn)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuTransitionHeadless)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
