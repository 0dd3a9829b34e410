// PrefStore costs: reads come from the cache and should take well under 0.2 µs; a write is one SQLite
// autocommit statement in WAL mode and should take under 50 µs (median). The parking reward (two
// balances in one transaction) should cost no more than two single writes.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/Balances.h"

namespace {

namespace fs = std::filesystem;
using platform::PrefStore;

// A store in a scratch directory with a realistic number of keys, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    log_.SetConsoleLevel(spdlog::level::off);
    std::string pattern = (fs::temp_directory_path() / "curbside-prefs-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    store_ = PrefStore::Open(dir_, log_);
    for (int i = 0; i < 200; ++i) store_->SetInt("level." + std::to_string(i) + ".stars", i % 4);
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

  PrefStore& Store() { return *store_; }

 private:
  platform::Log log_;
  fs::path dir_;
  std::unique_ptr<PrefStore> store_;
};

void BM_GetIntCached(benchmark::State& state) {
  BenchStore bench;
  PrefStore& store = bench.Store();
  store.SetInt("garage.selectedCar", 7);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("garage.selectedCar"));
}
BENCHMARK(BM_GetIntCached);

void BM_GetStringCached(benchmark::State& state) {
  BenchStore bench;
  PrefStore& store = bench.Store();
  store.SetString("profile.name", "Weekend parallel parker");
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("profile.name"));
}
BENCHMARK(BM_GetStringCached);

void BM_SetIntSqlite(benchmark::State& state) {
  BenchStore bench;
  PrefStore& store = bench.Store();
  if (!store.IsPersistent()) {
    state.SkipWithError("the store fell back to memory");
    return;
  }
  std::int32_t coins = 0;
  for (auto _ : state) store.SetInt("progress.coins", ++coins);
}
// Real time: the cost is mostly the write system call.
BENCHMARK(BM_SetIntSqlite)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ParkingRewardSqlite(benchmark::State& state) {
  BenchStore bench;
  PrefStore& store = bench.Store();
  if (!store.IsPersistent()) {
    state.SkipWithError("the store fell back to memory");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(state::AddToBalances(store, 5000, 1));
}
BENCHMARK(BM_ParkingRewardSqlite)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
