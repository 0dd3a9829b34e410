/*
 * Trails the target car from behind while a pointer drag can swing the view round it. Each
 * LateUpdate turns a smoothed yaw towards the car's heading, lets FollowDrag change a separate
 * orbit angle, and places the eye from the sum of the two, so the orbit can fade out without
 * disturbing the yaw. Nothing moves until a target is set or the delayed tag lookup in Awake finds
 * one.
 */
#include "driving/FollowCamera.h"

#include <cmath>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"
#include "state/ContentNames.h"

namespace driving {

namespace {
float ShortestTurn(float fromDegrees, float toDegrees) {
  float d = std::fmod(toDegrees - fromDegrees + 540.0f, 360.0f) - 180.0f;
  return d;
}
}  // namespace

void FollowCamera::Awake() {
  StartSequence(platform::TimedSequence().WaitSeconds(0.2).Then([this] {
    if (!target) target = FindWithTag(state::kPlayerCarTag);
  }));
}

void FollowCamera::FollowDrag() {
  using platform::input::InputSystem;
  auto* input = InputSystem::Of(engine());
  if (input == nullptr) {
    dragPointer_.reset();
    return;
  }
  const bool mouseHeld = input->GetMouseButton(platform::input::MouseButton::Left);

  if (dragPointer_) {
    std::optional<glm::vec2> delta;  // none once the pointer is up
    if (*dragPointer_ < 0) {
      if (mouseHeld) delta = input->mouseDelta();
    } else if (const platform::input::Touch* touch = input->FindTouch(*dragPointer_); touch && touch->active()) {
      delta = touch->deltaPosition;
    }
    // A pointer held still gives a zero delta, not an empty one, so the drag lives on until
    // release.
    if (delta) {
      // "Mouse X" of this pointer alone: its pixels times the axis scale.
      orbitDegrees_ += delta->x * InputSystem::kPointerAxisPerPixel * orbitSpeed * 10.0f;
      return;
    }
    // Falls through after the release, so another pointer pressed in this very frame can start its
    // own drag.
    dragPointer_.reset();
  }

  // A pointer pressed this frame off the controls starts a drag.
  auto* ui = platform::ui::UiSystem::Of(engine());
  auto offTheControls = [ui](glm::vec2 at) { return ui == nullptr || !ui->IsPointerOverControl(at); };
  for (const platform::input::Touch& touch : input->touches())
    if (touch.beganThisFrame && touch.active() && offTheControls(touch.position)) {
      dragPointer_ = touch.fingerId;
      return;
    }
  if (mouseHeld && input->GetMouseButtonDown(platform::input::MouseButton::Left) &&
      offTheControls(input->mousePosition()))
    dragPointer_ = -1;
}

void FollowCamera::LateUpdate() {
  if (!target) return;
  const float dt = time().unscaledDeltaTime();
  const platform::Transform& car = target->transform();
  glm::vec3 carForward = car.forward();
  carForward.y = 0.0f;
  // A car pointing straight up or down has no heading, so the last yaw is kept.
  const float carYaw =
      glm::length(carForward) > 1e-4f ? glm::degrees(std::atan2(carForward.x, carForward.z)) : yawDegrees_;
  // The first placement takes the car's yaw outright, so the view does not swing in from zero.
  if (!placed_) {
    yawDegrees_ = carYaw;
    placed_ = true;
  }
  yawDegrees_ += ShortestTurn(yawDegrees_, carYaw) * (reducedMotion ? 1.0f : std::min(1.0f, followRate * dt));

  FollowDrag();
  // At 0.1 s a frame, 90 degrees shrinks to 72; the floor at zero stops a frame over half a second
  // from flipping the orbit's sign.
  if (!dragPointer_)  // swing back behind the car, or cut there
    orbitDegrees_ = reducedMotion ? 0.0f : orbitDegrees_ * std::max(0.0f, 1.0f - 2.0f * dt);

  const float yaw = glm::radians(yawDegrees_ + orbitDegrees_);
  const glm::vec3 behind{-std::sin(yaw) * distance, height, -std::cos(yaw) * distance};
  const glm::vec3 focus = car.position() + glm::vec3(0, lookHeight, 0);
  const glm::vec3 eye = car.position() + behind;
  transform().SetPosition(eye);
  const glm::vec3 look = glm::normalize(focus - eye);
  const float pitch = glm::degrees(std::asin(-look.y));
  const float lookYaw = glm::degrees(std::atan2(look.x, look.z));
  transform().SetEulerAngles({pitch, lookYaw, 0.0f});
}

}  // namespace driving
