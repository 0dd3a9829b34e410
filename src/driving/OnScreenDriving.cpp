// OnScreenDriving: finding the car, plugging the touch controls into it, and the steering wheel.

#include "driving/OnScreenDriving.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "state/ContentNames.h"

namespace driving {

namespace {

constexpr const char* kLog = "driving";
constexpr float kDegreesPerRadian = 57.29578f;

// The signed difference a − b folded into [−180, 180): the short way round.
float AngleDelta(float a, float b) {
  float d = std::fmod(a - b + 180.0f, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d - 180.0f;
}

float MoveTowardsZero(float value, float step) {
  if (std::abs(value) <= step) return 0.0f;
  return value > 0.0f ? value - step : value + step;
}

}  // namespace

float OnScreenDriving::Held(const platform::Ref<platform::ui::Button>& pedal) {
  return pedal && pedal->IsInteractable() && pedal->isPressed() ? 1.0f : 0.0f;
}

float OnScreenDriving::steering() const {
  if (maxWheelDegrees <= 0.0f) return 0.0f;
  return std::clamp(wheelDegrees_ / maxWheelDegrees, -1.0f, 1.0f);
}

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
  heldPointer_.reset();
  lastPointerAngle_.reset();
  wheelDegrees_ = 0.0f;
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

std::optional<float> OnScreenDriving::PointerAngle(glm::vec2 screenPoint) const {
  if (!steeringWheel) return std::nullopt;
  const platform::ui::UiRect rect = platform::ui::RectTransform::ScreenRectOf(steeringWheel->object());
  const glm::vec2 offset = screenPoint - rect.center();
  const float radius = std::min(rect.size.x, rect.size.y) * 0.5f;
  if (radius <= 0.0f || glm::length(offset) <= deadCentreShare * radius) return std::nullopt;
  // Screen y grows down, so (x, −y) puts 0° at the top and turns clockwise.
  return std::atan2(offset.x, -offset.y) * kDegreesPerRadian;
}

void OnScreenDriving::WheelPointerDown() {
  const auto* input = platform::input::InputSystem::Of(engine());
  if (input == nullptr || !steeringWheel) {
    if (!warnedNoInput_) log().Warn(kLog, "OnScreenDriving: no input system or no wheel; the steering wheel cannot turn");
    warnedNoInput_ = true;
    return;
  }
  // The button says a pointer went down on it; the one that did is the pointer pressed this frame
  // nearest the wheel's centre.
  const platform::ui::UiRect rect = platform::ui::RectTransform::ScreenRectOf(steeringWheel->object());
  float best = std::numeric_limits<float>::max();
  for (const platform::ui::UiPointer& p : input->MakeUiInput().pointers) {
    if (!p.pressed || !rect.Contains(p.position)) continue;
    const float d = glm::length(p.position - rect.center());
    if (d < best) {
      best = d;
      heldPointer_ = p.id;
      lastPointerAngle_ = PointerAngle(p.position);
    }
  }
}

void OnScreenDriving::WheelPointerUp() {
  heldPointer_.reset();
  lastPointerAngle_.reset();
}

void OnScreenDriving::FollowPointer() {
  const auto* input = platform::input::InputSystem::Of(engine());
  const platform::ui::UiPointer* pointer = nullptr;
  platform::ui::UiInput now;
  if (input != nullptr) {
    now = input->MakeUiInput();
    for (const platform::ui::UiPointer& p : now.pointers)
      if (p.id == *heldPointer_ && p.down) pointer = &p;
  }
  if (pointer == nullptr) {
    WheelPointerUp();
    return;
  }
  const std::optional<float> angle = PointerAngle(pointer->position);
  if (angle && lastPointerAngle_) {
    const float limit = std::max(maxWheelDegrees, 0.0f);
    wheelDegrees_ = std::clamp(wheelDegrees_ + AngleDelta(*angle, *lastPointerAngle_), -limit, limit);
  }
  // Through the dead centre the wheel re-anchors on the far side instead of spinning half a turn.
  lastPointerAngle_ = angle;
}

void OnScreenDriving::Update() {
  if (heldPointer_) FollowPointer();
  if (!heldPointer_)
    wheelDegrees_ = MoveTowardsZero(wheelDegrees_, std::max(returnDegreesPerSecond, 0.0f) * time().unscaledDeltaTime());
  ShowWheel();
}

void OnScreenDriving::ShowWheel() {
  if (wheelDegrees_ == shownDegrees_) return;
  shownDegrees_ = wheelDegrees_;
  if (wheelImage && !wheelFrames.empty() && wheelFramePeriodDegrees > 0.0f) {
    const float period = wheelFramePeriodDegrees;
    float phase = std::fmod(wheelDegrees_, period);
    if (phase < 0.0f) phase += period;
    const auto count = static_cast<long>(wheelFrames.size());
    const long frame = std::lround(phase / period * static_cast<float>(count)) % count;
    wheelImage->sprite = wheelFrames[static_cast<std::size_t>(frame)];
  }
  if (wheelMark) {
    const float radians = wheelDegrees_ / kDegreesPerRadian;
    wheelMark->anchoredPosition = {wheelMarkRadius * std::sin(radians), -wheelMarkRadius * std::cos(radians)};
  }
}

}  // namespace driving
