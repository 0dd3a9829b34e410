// Replays: what recording costs a fixed step, and how long a kept 60 s replay takes to load.
//   BM_ReplayRecordStep     the recorder's work at one step (rounding the inputs, keeping them, a
//                           snapshot every 2 s and the ring's trimming), called as the car's step
//                           calls it; the goal is 2 us or less
//   BM_ReplayCarStep        one physics step of a car on flat ground, without and with the recorder
//                           (the difference is the recording as the game pays it)
//   BM_ReplayLoad60s        reading, checking and decoding a file of 60 s of busy driving with a
//                           snapshot every 2 s; the goal is 10 ms or less
// Headless: the engine core, physics and the replay module.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleBody.h"
#include "replay/DriveRecorder.h"
#include "replay/ReplayFile.h"
#include "support/GenericCar.h"

namespace {

using namespace platform;

struct Track {
  std::unique_ptr<Engine> engine;
  vehicle::VehicleBody* car = nullptr;
  physics::PhysicsWorld* world = nullptr;
};

Track BuildTrack(bool record) {
  Track t;
  t.engine = std::make_unique<Engine>();
  t.engine->log().SetConsoleLevel(spdlog::level::warn);
  auto& physics = physics::PhysicsSystem::Install(*t.engine);
  Scene& scene = t.engine->activeScene();
  auto& ground = scene.CreateObject("Ground");
  ground.transform().SetPosition({0, -1, 0});
  ground.AddComponent<physics::BoxCollider>().size = {2000, 2, 2000};
  auto& v = testsupport::BuildGenericCar(scene, {0, 0.4f, 0}, glm::identity<glm::quat>(), false);
  if (record) v.object().AddComponent<replay::DriveRecorder>();
  t.car = &v;
  t.world = &physics.WorldFor(scene);
  t.engine->RunFrames(2);
  return t;
}

void BM_ReplayRecordStep(benchmark::State& state) {
  Track t = BuildTrack(true);
  vehicle::VehicleInputs in;
  int i = 0;
  for (auto _ : state) {
    in.throttle = (i / 90) % 2 == 0 ? 1.0f : 0.0f;
    in.steering = std::sin(static_cast<float>(i) * 0.01f);
    t.car->stepInputsHook(in);
    benchmark::DoNotOptimize(in);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReplayRecordStep)->Unit(benchmark::kNanosecond);

void BM_ReplayCarStep(benchmark::State& state) {
  Track t = BuildTrack(state.range(0) != 0);
  int i = 0;
  for (auto _ : state) {
    t.car->throttle = 0.6f;
    t.car->steering = std::sin(static_cast<float>(i++) * 0.01f);
    t.world->Step(1.0f / 60.0f);
  }
  state.SetLabel(state.range(0) != 0 ? "recording" : "not recording");
}
BENCHMARK(BM_ReplayCarStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReplayLoad60s(benchmark::State& state) {
  replay::Replay r;
  r.header.scene = "ParkingCity";
  for (int i = 0; i < replay::kMaxSteps; ++i) {
    vehicle::VehicleInputs in;
    in.throttle = (i / 90) % 2 == 0 ? 1.0f : 0.0f;
    in.brake = (i / 90) % 2 == 0 ? 0.0f : 0.3f;
    in.steering = std::sin(static_cast<float>(i) * 0.02f);
    r.steps.push_back(replay::QuantiseInputs(in));
    if (i % 120 == 0) {
      replay::ReplayKeyframe k{i, {}};
      k.state.wheelSpin.assign(8, 0.25f);
      r.keyframes.push_back(k);
    }
  }
  const auto file = std::filesystem::temp_directory_path() / "curbside-bench-60s.replay";
  Log log;
  log.SetConsoleLevel(spdlog::level::warn);
  replay::ReplayFile::Save(r, file, log);
  for (auto _ : state) {
    auto loaded = replay::ReplayFile::Load(file, log);
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}
BENCHMARK(BM_ReplayLoad60s)->Unit(benchmark::kMicrosecond);

}  // namespace
