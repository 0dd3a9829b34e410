#pragma once
// Time: the engine clock. Game time is scaled by the global time scale (0 freezes game time, timed
// waits, animations in game time and physics); unscaled time always runs. Units are seconds.

#include <algorithm>
#include <cstdint>

namespace platform {

class Time {
 public:
  static constexpr float kDefaultFixedDeltaTime = 1.0f / 60.0f;

  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  // Frames begun so far; the first frame is frame 1.
  std::int64_t frameCount() const { return frameCount_; }

  void SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }
  void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = std::max(1e-4f, dt); }

  // Called by the engine at the start of each frame.
  void BeginFrame(float unscaledDt) {
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    unscaledTime_ += unscaledDt;
    time_ += deltaTime_;
    ++frameCount_;
  }

 private:
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = kDefaultFixedDeltaTime;
  std::int64_t frameCount_ = 0;
};

}  // namespace platform
