// The steering wheel's turning and return, and the pedals' pointers.

#include "driving/WheelAndPedals.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/ui/RectTransform.h"

namespace driving {

namespace {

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

float SteeringWheelControl::steering() const {
  if (maxDegrees <= 0.0f) return 0.0f;
  return std::clamp(degrees_ / maxDegrees, -1.0f, 1.0f);
}

std::optional<float> SteeringWheelControl::AngleAt(glm::vec2 screenPoint) const {
  const platform::ui::UiRect rect = platform::ui::RectTransform::ScreenRectOf(object());
  const glm::vec2 offset = screenPoint - rect.center();
  const float radius = std::min(rect.size.x, rect.size.y) * 0.5f;
  if (radius <= 0.0f || glm::length(offset) <= deadCentreShare * radius) return std::nullopt;
  // Screen y grows down, so (x, −y) puts 0° at the top and turns clockwise.
  return std::atan2(offset.x, -offset.y) * kDegreesPerRadian;
}

void SteeringWheelControl::OnPointerDown(const platform::ui::PointerEvent& e) {
  // A second finger on a held wheel does not take it over.
  if (pointer_ || !IsInteractable()) return;
  pointer_ = e.pointerId;
  lastAngle_ = AngleAt(e.position);
}

void SteeringWheelControl::OnDrag(const platform::ui::PointerEvent& e) {
  if (pointer_ != e.pointerId) return;
  const std::optional<float> angle = AngleAt(e.position);
  if (angle && lastAngle_) {
    const float limit = std::max(maxDegrees, 0.0f);
    degrees_ = std::clamp(degrees_ + AngleDelta(*angle, *lastAngle_), -limit, limit);
  }
  // Through the dead centre the wheel re-anchors on the far side instead of spinning half a turn.
  lastAngle_ = angle;
}

void SteeringWheelControl::OnPointerUp(const platform::ui::PointerEvent& e) {
  if (pointer_ != e.pointerId) return;
  pointer_.reset();
  lastAngle_.reset();
}

void SteeringWheelControl::ReturnTowardsCentre(float seconds) {
  if (pointer_) return;
  degrees_ = MoveTowardsZero(degrees_, std::max(returnDegreesPerSecond, 0.0f) * std::max(seconds, 0.0f));
}

void SteeringWheelControl::LetGo() {
  pointer_.reset();
  lastAngle_.reset();
  degrees_ = 0.0f;
}

void SteeringWheelControl::OnDisable() {
  Selectable::OnDisable();
  LetGo();
}

void PedalControl::OnPointerDown(const platform::ui::PointerEvent& e) {
  // Kept even while not interactable, so a pedal made interactable under a finger reads held.
  if (std::find(pointers_.begin(), pointers_.end(), e.pointerId) == pointers_.end()) pointers_.push_back(e.pointerId);
}

void PedalControl::OnPointerUp(const platform::ui::PointerEvent& e) { std::erase(pointers_, e.pointerId); }

void PedalControl::OnDisable() {
  Selectable::OnDisable();
  pointers_.clear();
}

}  // namespace driving
