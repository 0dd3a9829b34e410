// The parking city's nav mesh: a path query across the whole city (start to the farthest route
// target, and corner to corner of the street grid), loading the cached mesh from a file, making the
// bake's input on the main thread, and the cold bake itself (on the threads the game gives it, and
// on one). Prints the mesh's tiles, polygons and saved size.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "content/city/CityLayout.h"
#include "content/city/CityNav.h"
#include "content/city/StreetGrid.h"
#include "platform/nav/NavMesh.h"

namespace {

namespace city = content::city;
using platform::nav::NavMesh;

const city::City& TheCity() {
  static const city::City c;
  return c;
}

const platform::nav::NavBakeInput& Input() {
  static const platform::nav::NavBakeInput in = city::CityNavInput(TheCity());
  return in;
}

const NavMesh& Mesh() {
  static const std::shared_ptr<const NavMesh> mesh = NavMesh::Bake(Input()).mesh;
  return *mesh;
}

void Counters(benchmark::State& state) {
  state.counters["tiles"] = Mesh().tileCount();
  state.counters["polygons"] = Mesh().polygonCount();
}

void BM_NavFarPath(benchmark::State& state) {
  const glm::vec3 from = TheCity().CarStart().positionWS;
  glm::vec3 to = from;
  for (const city::Place& p : TheCity().places())
    if (glm::distance(p.targetWS, from) > glm::distance(to, from)) to = p.targetWS;
  std::size_t corners = 0;
  for (auto _ : state) {
    const auto path = Mesh().FindPath(from, to);
    corners = path.corners.size();
    if (path.status != platform::nav::PathStatus::Complete) state.SkipWithError("no complete path");
  }
  state.counters["corners"] = static_cast<double>(corners);
  state.counters["metres"] = glm::distance(from, to);
  Counters(state);
}
BENCHMARK(BM_NavFarPath)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NavCornerToCornerPath(benchmark::State& state) {
  const auto& grid = TheCity().grid();
  const auto a = grid.Nearest({city::StreetGrid::kMinX, city::StreetGrid::kMinZ}).point;
  const auto b = grid.Nearest({city::StreetGrid::kMaxX, city::StreetGrid::kMaxZ}).point;
  const glm::vec3 from(a.x, city::kStreetY, a.y), to(b.x, city::kStreetY, b.y);
  for (auto _ : state)
    if (Mesh().FindPath(from, to).status != platform::nav::PathStatus::Complete)
      state.SkipWithError("no complete path");
  state.counters["metres"] = glm::distance(from, to);
}
BENCHMARK(BM_NavCornerToCornerPath)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NavCacheLoad(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / ("curbside-nav-bench-" + std::to_string(::getpid()));
  if (Mesh().SaveFile(file)) {
    state.SkipWithError("cannot write the cache file");
    return;
  }
  for (auto _ : state)
    if (!NavMesh::LoadFile(file).mesh) state.SkipWithError("the cache did not load");
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
  std::filesystem::remove(file);
}
BENCHMARK(BM_NavCacheLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What the main thread pays before the worker takes over.
void BM_NavInput(benchmark::State& state) {
  TheCity();
  std::size_t triangles = 0;
  for (auto _ : state) triangles = city::CityNavInput(TheCity()).indices.size() / 3;
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["obstacles"] = static_cast<double>(Input().obstacles.size());
}
BENCHMARK(BM_NavInput)->Unit(benchmark::kMillisecond)->Iterations(5);

// threads 0: as many as the game gives the bake.
void BM_NavColdBake(benchmark::State& state) {
  platform::nav::NavBakeInput in = Input();
  if (state.range(0) > 0) in.bake.threads = static_cast<int>(state.range(0));
  state.counters["threads"] = in.bake.threads;
  for (auto _ : state)
    if (!NavMesh::Bake(in).mesh) state.SkipWithError("the bake failed");
}
BENCHMARK(BM_NavColdBake)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
