#pragma once
// DrivingFeedback: what the player feels and hears of a counted hit and of a speed camera's flash,
// besides what the HUD shows. On each hit the car's CrashManager counts (an obstacle, another car, a
// red light) it plays the crash sound and, with rumble on, shakes the controller; the flash (its
// full-screen image coming on) shakes it too. A hit the crash counter does not count (the second within
// its cool-down, a kerb) does nothing. It finds the car by its tag a short wait after it starts, and
// again while there is none. Depends on core, audio (AudioSource), input (rumble) and CrashManager.

#include <cstdint>

#include "parking/CrashManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class DrivingFeedback : public platform::Behaviour {
 public:
  static constexpr double kFindCarDelaySeconds = 0.2;
  // Motor strengths 0..1 and seconds: a hit thumps, a flash buzzes.
  static constexpr float kHitLow = 0.9f, kHitHigh = 0.5f, kHitSeconds = 0.35f;
  static constexpr float kFlashLow = 0.2f, kFlashHigh = 0.8f, kFlashSeconds = 0.2f;

  bool rumbleOn = true;
  platform::Ref<platform::audio::AudioSource> crashSound;
  platform::Ref<platform::SceneObject> speedCameraFlash;  // the flash's image, shown while it flashes

 protected:
  void Start() override;
  void Update() override;

 private:
  void FindCar();
  void Rumble(float low, float high, float seconds);

  platform::Ref<CrashManager> crashes_;
  std::uint32_t hitsSeen_ = 0;
  bool flashSeen_ = false;
  bool looking_ = false;
};

}  // namespace parking
