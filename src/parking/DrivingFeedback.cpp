/*
 * Polls for changes each frame instead of being called: a hit shows as a difference between the
 * car's running total and the last total seen, a flash as its image turning from inactive to
 * active. Both end in Rumble, which rumbleOn can silence without affecting the crash sound.
 */
#include "parking/DrivingFeedback.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "state/ContentNames.h"

namespace parking {

void DrivingFeedback::Start() {
  if (speedCameraFlash) flashSeen_ = speedCameraFlash->activeInHierarchy();
}

void DrivingFeedback::FindCar() {
  // Cleared before the search, so that a failed search lets the next Update schedule another.
  looking_ = false;
  platform::SceneObject* car = FindWithTag(state::kPlayerCarTag);
  auto* counter = car != nullptr ? car->GetComponent<CrashManager>() : nullptr;
  if (counter == nullptr) return;
  crashes_ = *counter;
  // Hits counted before the car was found are taken as already seen and play nothing.
  hitsSeen_ = counter->hitsCounted;
}

void DrivingFeedback::Rumble(float low, float high, float seconds) {
  if (!rumbleOn) return;
  if (auto* input = platform::input::InputSystem::Of(engine())) input->Rumble(low, high, seconds);
}

void DrivingFeedback::Update() {
  if (!crashes_ && !looking_) {
    looking_ = true;
    StartSequence(platform::TimedSequence().WaitSeconds(kFindCarDelaySeconds).Then([this] { FindCar(); }));
  }
  if (crashes_ && crashes_->hitsCounted != hitsSeen_) {
    hitsSeen_ = crashes_->hitsCounted;
    if (crashSound) crashSound->Play();
    Rumble(kHitLow, kHitHigh, kHitSeconds);
  }
  const bool flashing = speedCameraFlash && speedCameraFlash->activeInHierarchy();
  if (flashing && !flashSeen_) Rumble(kFlashLow, kFlashHigh, kFlashSeconds);
  flashSeen_ = flashing;
}

}  // namespace parking
