// "Park it for me": what the game's driver costs. The plan made when SHOW ME is pressed (streets,
// turn-round check and the way into the bay) from safe points to every place; the start itself in a
// running parking city (plan, wheel handed over); and the driver's work in each frame of a shown
// drive through the city's traffic and lights (steering, speed plan, traffic and light scan), and of
// a turn in the road waiting for a clear street, timed alone. The goal is at most 1 ms a frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "autodrive/PathDriver.h"
#include "autodrive/Routes.h"
#include "content/city/CityLayout.h"
#include "content/city/CityRouteMap.h"
#include "parking/ShowMeManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace {

using Clock = std::chrono::steady_clock;

const content::city::City& TheCity() {
  static const content::city::City c;
  return c;
}

void Report(benchmark::State& state, std::vector<double> us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["mean_us"] = std::accumulate(us.begin(), us.end(), 0.0) / static_cast<double>(us.size());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["max_us"] = us.back();
}

void BM_ShowMePlan(benchmark::State& state) {
  const content::city::CityRouteMap map(TheCity());
  const auto& points = TheCity().SafePoints();
  std::size_t i = 0;
  double metres = 0.0;
  for (auto _ : state) {
    const content::city::Pose& p = points[(i * 7) % points.size()];
    const int place = static_cast<int>(i % static_cast<std::size_t>(content::city::kPlaceCount)) + 1;
    const autodrive::GroundPose pose{{p.positionWS.x, p.positionWS.z}, p.heading};
    const bool behind = autodrive::StartsBehind(map, pose, place);
    const std::vector<glm::vec2> path = autodrive::ToBay(map, pose, place);
    benchmark::DoNotOptimize(behind);
    metres += static_cast<double>(path.size());
    ++i;
  }
  state.counters["path_points"] = metres / static_cast<double>(std::max<std::size_t>(i, 1));
}
BENCHMARK(BM_ShowMePlan)->Iterations(400)->Unit(benchmark::kMicrosecond);

// The parking city headless with the largest car, settled, and plenty of rubies.
bench::Game CityForShowMe() {
  bench::Game game = bench::StartGame(std::string(state::kParkingCityScene), 15, false);
  game.engine->prefs().SetInt(state::keys::RubiesAmount, 1000000);
  for (int i = 0; i < 90; ++i) bench::Frame(game);
  return game;
}

parking::ShowMeManager* ShowMeOf(bench::Game& game) {
  platform::SceneObject* o = game.engine->Find("ShowMeManager");
  return o != nullptr ? o->GetComponent<parking::ShowMeManager>() : nullptr;
}

void BM_ShowMeStart(benchmark::State& state) {
  bench::Game game = CityForShowMe();
  parking::ShowMeManager* showMe = ShowMeOf(game);
  if (showMe == nullptr) {
    state.SkipWithError("no ShowMeManager in the city");
    return;
  }
  std::vector<double> us;
  for (auto _ : state) {
    const auto start = Clock::now();
    showMe->ShowMe();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    us.push_back(seconds * 1e6);
    showMe->Stop();
  }
  Report(state, us);
}
BENCHMARK(BM_ShowMeStart)->Iterations(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ShowMeDriverFrame(benchmark::State& state) {
  bench::Game game = CityForShowMe();
  parking::ShowMeManager* showMe = ShowMeOf(game);
  if (showMe == nullptr) {
    state.SkipWithError("no ShowMeManager in the city");
    return;
  }
  showMe->ShowMe();
  platform::SceneObject* driverObject = game.engine->Find("ShowMeDriver");
  auto* driver = driverObject != nullptr ? driverObject->GetComponent<autodrive::PathDriver>() : nullptr;
  if (driver == nullptr) {
    state.SkipWithError("the show did not start");
    return;
  }
  std::vector<double> us;
  for (auto _ : state) {
    bench::Frame(game);
    // Once more, alone: the same inputs again, so the drive itself is unchanged.
    const auto start = Clock::now();
    driver->Drive(1.0f / 60.0f);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    us.push_back(seconds * 1e6);
    if (showMe->phase() != parking::ShowMeManager::Phase::Driving) {
      showMe->Stop();
      showMe->ShowMe();
    }
  }
  state.counters["metres_driven"] = driver->progressMetres();
  Report(state, us);
}
BENCHMARK(BM_ShowMeDriverFrame)->Iterations(3600)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A turn in the road waiting for a clear street: the street check (every traffic car against the
// ground the turn covers) and the check for a car in its way, each frame until it sets off. Timed at
// the turn's start, over and over, as the city's traffic drives on.
void BM_ShowMeTurnWaitFrame(benchmark::State& state) {
  bench::Game game = CityForShowMe();
  platform::SceneObject* car = game.engine->FindWithTag(state::kPlayerCarTag);
  if (car == nullptr) {
    state.SkipWithError("no player car in the city");
    return;
  }
  platform::SceneObject& holder = game.engine->activeScene().CreateObject("TurnDriver");
  auto& driver = holder.AddComponent<autodrive::PathDriver>();
  driver.Attach(*car);
  std::vector<double> us;
  int waiting = 0;
  for (auto _ : state) {
    bench::Frame(game);
    driver.TurnOnLock(true, -1.0f, 90.0f, 9.0f, true);
    const auto start = Clock::now();
    driver.Drive(1.0f / 60.0f);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    us.push_back(seconds * 1e6);
    if (driver.gas > 0.0f && driver.brake > 0.0f) ++waiting;
  }
  driver.Detach();
  state.counters["frames_waiting"] = waiting;
  Report(state, us);
}
BENCHMARK(BM_ShowMeTurnWaitFrame)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
