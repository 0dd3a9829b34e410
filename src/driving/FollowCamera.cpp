#include "driving/FollowCamera.h"

#include <cmath>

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

void FollowCamera::LateUpdate() {
  if (!target) return;
  const float dt = time().unscaledDeltaTime();
  const platform::Transform& car = target->transform();
  glm::vec3 carForward = car.forward();
  carForward.y = 0.0f;
  const float carYaw =
      glm::length(carForward) > 1e-4f ? glm::degrees(std::atan2(carForward.x, carForward.z)) : yawDegrees_;
  if (!placed_) {
    yawDegrees_ = carYaw;
    placed_ = true;
  }
  yawDegrees_ += ShortestTurn(yawDegrees_, carYaw) * std::min(1.0f, followRate * dt);

  if (auto* input = platform::input::InputSystem::Of(engine())) {
    const auto& pointer = input->primaryPointer();
    if (pointer.pressed) {
      auto* ui = platform::ui::UiSystem::Of(engine());
      dragging_ = ui == nullptr || !ui->IsPointerOverControl(pointer.position);
    }
    if (!pointer.held) dragging_ = false;
    if (dragging_) orbitDegrees_ += input->GetAxis("Mouse X") * orbitSpeed * 10.0f;
  }
  if (!dragging_) orbitDegrees_ *= std::max(0.0f, 1.0f - 2.0f * dt);  // swing back behind the car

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
