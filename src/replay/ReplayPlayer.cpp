#include "replay/ReplayPlayer.h"

#include <algorithm>
#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace replay {

namespace {
constexpr const char* kLog = "replay";
// At most this many steps per frame, so a stalled frame does not run the replay away.
constexpr int kMostStepsPerFrame = 8;
}  // namespace

void ReplayPlayer::Awake() {
  body_ = object().GetComponent<platform::vehicle::VehicleBody>();
  if (!body_) log().Warn(kLog, "ReplayPlayer on '{}': no VehicleBody to play on", object().name());
}

void ReplayPlayer::OnDisable() { Stop(); }

bool ReplayPlayer::Play(Replay replay) {
  if (!body_) return false;
  if (replay.keyframes.empty() || replay.keyframes.front().step != 0) {
    log().Warn(kLog, "replay of '{}' has no snapshot to start from; not played", replay.header.scene);
    return false;
  }
  if (!playing_) savedTimeScale_ = time().timeScale();
  replay_ = std::move(replay);
  playing_ = true;
  time().SetTimeScale(0.0f);
  body_->stepInputsHook = [this](platform::vehicle::VehicleInputs& in) { OnStep(in); };
  step_ = 0;
  // A car that has not been simulated yet takes the first snapshot at its first step; until then it
  // stands about there (the frame is at the centre of mass).
  nextKeyframe_ = RestoreAt(0) ? 1 : 0;
  if (nextKeyframe_ == 0) {
    const std::array<float, 12>& f = replay_.keyframes.front().state.frame;
    glm::mat3 basis;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) basis[c][r] = f[static_cast<std::size_t>(r * 3 + c)];
    transform().SetPositionAndRotation({f[9], f[10], f[11]}, glm::normalize(glm::quat_cast(basis)));
  }
  accumulator_ = 0.0;
  finishedReported_ = false;
  return true;
}

void ReplayPlayer::Stop() {
  if (!playing_) return;
  playing_ = false;
  if (body_) {
    body_->stepInputsHook = nullptr;
    body_->throttle = body_->brake = body_->steering = body_->creep = 0.0f;
    body_->handbrake = 1.0f;
  }
  time().SetTimeScale(savedTimeScale_);
}

bool ReplayPlayer::RestoreAt(int keyframe) {
  if (!body_->isActiveAndEnabled()) return false;
  return body_->RestoreState(replay_.keyframes[static_cast<std::size_t>(keyframe)].state);
}

void ReplayPlayer::OnStep(platform::vehicle::VehicleInputs& in) {
  if (step_ >= stepCount()) {
    in = {};
    return;
  }
  // The snapshot goes in before the step's inputs, as it was taken.
  if (nextKeyframe_ < replay_.keyframes.size() && replay_.keyframes[nextKeyframe_].step == step_) {
    RestoreAt(static_cast<int>(nextKeyframe_));
    ++nextKeyframe_;
  }
  in = InputsOf(replay_.steps[static_cast<std::size_t>(step_)]);
  ++step_;
}

bool ReplayPlayer::StepOnce() {
  if (!playing_ || step_ >= stepCount()) return false;
  auto* physics = platform::physics::PhysicsSystem::Of(engine());
  if (physics == nullptr) return false;
  physics->WorldFor(scene()).Step(kStepSeconds);
  return true;
}

void ReplayPlayer::Seek(int target) {
  if (!playing_) return;
  target = std::clamp(target, 0, stepCount());
  // The last snapshot at or before the target. Going forward past no snapshot, playing on is the same.
  std::size_t k = 0;
  while (k + 1 < replay_.keyframes.size() && replay_.keyframes[k + 1].step <= target) ++k;
  if (target < step_ || replay_.keyframes[k].step > step_) {
    step_ = replay_.keyframes[k].step;
    nextKeyframe_ = RestoreAt(static_cast<int>(k)) ? k + 1 : k;
  }
  while (step_ < target && StepOnce()) {}
  finishedReported_ = step_ >= stepCount();
  accumulator_ = 0.0;
}

std::uint8_t ReplayPlayer::shown() const {
  if (replay_.steps.empty()) return 0;
  return replay_.steps[static_cast<std::size_t>(std::clamp(step_ - 1, 0, stepCount() - 1))].shown;
}

void ReplayPlayer::Update() {
  if (!playing_) return;
  if (!paused && step_ < stepCount()) {
    accumulator_ += static_cast<double>(time().unscaledDeltaTime()) * std::max(speed, 0.0f);
    int steps = 0;
    while (accumulator_ + 1e-9 >= kStepSeconds && steps < kMostStepsPerFrame && StepOnce()) {
      accumulator_ -= kStepSeconds;
      ++steps;
    }
    accumulator_ = std::min(accumulator_, static_cast<double>(kStepSeconds));
  }
  if (step_ >= stepCount() && !finishedReported_) {
    finishedReported_ = true;
    if (onFinished) onFinished();
  }
}

}  // namespace replay
