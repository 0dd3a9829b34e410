// The showroom of the garage and the shop at 1280x720 through the offscreen driver (Mesa's llvmpipe
// here): the scene's start (from the menu's request to the garage's first drawn frame, the first
// opening in the process, so the shown car's model is built too), a frame of the garage with every
// model built, and one step to the next car (the step's operations, without drawing). Skips without
// a GL context.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "content/ui/GamePictures.h"
#include "garage/CarSelector.h"
#include "garage/UpdateCarSelector.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::Frame;
using bench::Game;

Game MenuGame() {
  Game game = bench::StartGame(std::string(::state::kMainMenuScene), 1);
  if (game.backends.renderer != nullptr)
    for (int i = 0; i < 5; ++i) Frame(game);
  return game;
}

// Runs what a press of the named control runs (its bound operations), without a frame; nothing when
// the control is missing or cannot be pressed.
void PressNamed(Game& game, const std::string& name) {
  platform::SceneObject* object = game.engine->Find(name);
  auto* button = object != nullptr ? object->GetComponent<platform::ui::Button>() : nullptr;
  if (button != nullptr && button->IsInteractable()) button->onClick.Invoke();
}

// From the request to the first frame drawn with the new scene, as the menu's buttons load it.
double OpenMs(Game& game, std::string_view scene) {
  const auto start = Clock::now();
  game.engine->scenes().LoadScene(scene);
  while (game.engine->activeScene().name() != scene) Frame(game);
  Frame(game);  // the scene's start step, its first update and its first drawing
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void SceneStart(benchmark::State& state, std::string_view scene) {
  for (auto _ : state) {
    Game game = MenuGame();
    if (game.backends.renderer == nullptr) {
      state.SkipWithError("no GL context");
      return;
    }
    state.SetIterationTime(OpenMs(game, scene) / 1000.0);
  }
}
void BM_GarageStartToFirstFrame(benchmark::State& state) { SceneStart(state, ::state::kCarSelectorScene); }
void BM_CarShopStartToFirstFrame(benchmark::State& state) { SceneStart(state, ::state::kCarShopScene); }
BENCHMARK(BM_GarageStartToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarShopStartToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The garage's start as the app meets it: the app paints the game's pictures (the customisation
// screen's rims and caliper among them) on a worker while the window opens, so they are ready.
void BM_GarageStartPicturesPainted(benchmark::State& state) {
  content::ui::PaintAllPictures();
  SceneStart(state, ::state::kCarSelectorScene);
}
BENCHMARK(BM_GarageStartPicturesPainted)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GarageFrame(benchmark::State& state) {
  Game game = MenuGame();
  if (game.backends.renderer == nullptr) {
    state.SkipWithError("no GL context");
    return;
  }
  OpenMs(game, ::state::kCarSelectorScene);
  for (int i = 0; i < 40; ++i) Frame(game);  // every model built, shaders compiled
  bench::TimeFrames(state, game);
}
BENCHMARK(BM_GarageFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

// One press of next in the garage with every car owned: the step, the showroom's 26 operations and the
// skip, which passes nothing. Back to car 1 after 26 so every model is swapped in turn.
void BM_GarageCarStep(benchmark::State& state) {
  Game game = MenuGame();
  if (game.backends.renderer == nullptr) {
    state.SkipWithError("no GL context");
    return;
  }
  for (int car = 1; car <= 26; ++car) game.engine->prefs().SetInt(::state::CarSoldKey(car), 1);
  OpenMs(game, ::state::kCarSelectorScene);
  for (int i = 0; i < 40; ++i) Frame(game);
  platform::SceneObject* showroomObject = game.engine->Find(::state::kCarSelectorName);
  auto* showroom = showroomObject->GetComponent<garage::CarSelector>();
  auto* skip = game.engine->Find("UpdateCarSelector")->GetComponent<garage::UpdateCarSelector>();
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = Clock::now();
    showroom->carSelected = showroom->carSelected % 26 + 1;
    showroom->OnClickInvoke();
    skip->SkipRight();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  bench::ReportFrameTimes(state, ms);
}
BENCHMARK(BM_GarageCarStep)->Iterations(260)->Unit(benchmark::kMillisecond);

// The worst step: to car 26 in the garage's first frame, before the staged building reached it, so its
// model is built (the first time in the process) and drawn in that frame. Compare with BM_GarageFrame.
void BM_GarageStepToUnbuiltCarFrame(benchmark::State& state) {
  for (auto _ : state) {
    Game game = MenuGame();
    if (game.backends.renderer == nullptr) {
      state.SkipWithError("no GL context");
      return;
    }
    game.engine->prefs().SetInt(::state::CarSoldKey(26), 1);
    OpenMs(game, ::state::kCarSelectorScene);
    auto* showroom = game.engine->Find(::state::kCarSelectorName)->GetComponent<garage::CarSelector>();
    const auto start = Clock::now();
    showroom->carSelected = 26;
    showroom->OnClickInvoke();
    Frame(game);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_GarageStepToUnbuiltCarFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The garage open with every car owned and every model built, on the customisation screen's colours.
Game CustomizingGame() {
  Game game = MenuGame();
  if (game.backends.renderer == nullptr) return game;
  for (int car = 1; car <= 26; ++car) game.engine->prefs().SetInt(::state::CarSoldKey(car), 1);
  OpenMs(game, ::state::kCarSelectorScene);
  for (int i = 0; i < 40; ++i) Frame(game);
  PressNamed(game, "CustomizeButton");
  Frame(game);
  return game;
}

// A frame of the garage with the colour panel open over the car.
void BM_CustomizeFrame(benchmark::State& state) {
  Game game = CustomizingGame();
  if (game.backends.renderer == nullptr) {
    state.SkipWithError("no GL context");
    return;
  }
  bench::TimeFrames(state, game);
}
BENCHMARK(BM_CustomizeFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

// One press of the customisation screen's next, with everything bound to it: the step, the showroom's
// operations, the skip, and both paint controllers taking the new car with their price labels (a frame
// between presses, not timed, in which the showroom shows the new car).
void BM_CustomizeCarStep(benchmark::State& state) {
  Game game = CustomizingGame();
  if (game.backends.renderer == nullptr) {
    state.SkipWithError("no GL context");
    return;
  }
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = Clock::now();
    PressNamed(game, "CustomizeNextCarButton");
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    state.PauseTiming();
    Frame(game);  // the showroom shows the new car in its next update
    state.ResumeTiming();
  }
  bench::ReportFrameTimes(state, ms);
}
BENCHMARK(BM_CustomizeCarStep)->Iterations(260)->Unit(benchmark::kMillisecond);

// One press of a swatch or a rim: the preview on the car on show (colours and rims in turn).
void BM_CustomizePreview(benchmark::State& state) {
  Game game = CustomizingGame();
  if (game.backends.renderer == nullptr) {
    state.SkipWithError("no GL context");
    return;
  }
  const char* controls[] = {"Blue",          "Green",         "Red",           "Yellow",        "Black",
                            "White",         "Orange",        "Gray",          "RimSet1Button", "RimSet2Button",
                            "RimSet3Button", "RimSet4Button", "RimSet5Button", "RimSet6Button"};
  std::vector<double> ms;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    PressNamed(game, controls[i++ % std::size(controls)]);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  bench::ReportFrameTimes(state, ms);
}
BENCHMARK(BM_CustomizePreview)->Iterations(280)->Unit(benchmark::kMillisecond);

}  // namespace
