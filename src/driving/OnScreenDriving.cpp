// OnScreenDriving: finding the car, plugging the touch controls into it, and the wheel's return and picture.

#include "driving/OnScreenDriving.h"

#include <cmath>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "state/ContentNames.h"

namespace driving {

namespace {

constexpr const char* kLog = "driving";
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void OnScreenDriving::Start() {
  ShowWheel();
  FindCarSoon();
}

void OnScreenDriving::OnEnable() {
  // Hidden before the car was found (the sequence ends with the canvas): look again when shown.
  if (started() && !looked_) FindCarSoon();
}

void OnScreenDriving::OnDisable() {
  // A hidden canvas must not leave the car steering: the wheel lets go and is straight when shown.
  if (steeringWheel) steeringWheel->LetGo();
  ShowWheel();
}

void OnScreenDriving::FindCarSoon() {
  StartSequence(platform::TimedSequence().WaitSeconds(kFindCarDelaySeconds).Then([this] { FindCar(); }));
}

void OnScreenDriving::FindCar() {
  looked_ = true;
  platform::SceneObject* found = FindWithTag(state::kPlayerCarTag);
  auto* controller = found != nullptr ? found->GetComponent<platform::vehicle::CarController>() : nullptr;
  if (controller == nullptr) {
    log().Info(kLog, "OnScreenDriving: no car tagged '{}' with a CarController; the on-screen controls drive nothing",
               state::kPlayerCarTag);
    return;
  }
  PlugInto(*controller);
}

void OnScreenDriving::PlugInto(platform::vehicle::CarController& controller) {
  car_ = controller;
  controller.drivingControlsCanvas = object();
  controller.handbrakeControl = handbrakeControl;
  // The sources hold a Ref: once the canvas is gone they read 0 and the car coasts on its keys.
  const platform::Ref<OnScreenDriving> self(*this);
  controller.gasPedal = [self] { return self ? self->gas() : 0.0f; };
  controller.brakePedal = [self] { return self ? self->brake() : 0.0f; };
  controller.steeringSource = [self] { return self ? self->steering() : 0.0f; };
}

void OnScreenDriving::Update() {
  if (steeringWheel) steeringWheel->ReturnTowardsCentre(time().unscaledDeltaTime());
  ShowWheel();
}

float OnScreenDriving::shownWheelDegrees() const {
  if (!steeringWheel || steeringWheel->held() || !car_) return wheelDegrees();
  return car_->handSteerInput() * steeringWheel->maxDegrees;
}

void OnScreenDriving::ShowWheel() {
  const float degrees = shownWheelDegrees();
  if (degrees == shownDegrees_) return;
  shownDegrees_ = degrees;
  if (wheelImage && !wheelFrames.empty() && wheelFramePeriodDegrees > 0.0f) {
    const float period = wheelFramePeriodDegrees;
    float phase = std::fmod(degrees, period);
    if (phase < 0.0f) phase += period;
    const auto count = static_cast<long>(wheelFrames.size());
    const long frame = std::lround(phase / period * static_cast<float>(count)) % count;
    wheelImage->sprite = wheelFrames[static_cast<std::size_t>(frame)];
  }
  if (wheelMark) {
    const float radians = degrees / kDegreesPerRadian;
    wheelMark->anchoredPosition = {wheelMarkRadius * std::sin(radians), -wheelMarkRadius * std::cos(radians)};
  }
}

}  // namespace driving
