#include "driving/TouchOrbitCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"
#include "state/ContentNames.h"

namespace driving {

namespace {
// Yaw and pitch (degrees, signed) of a forward direction, as EulerRotation takes them.
glm::vec2 YawPitchOf(glm::vec3 forward) {
  forward = glm::normalize(forward);
  return {glm::degrees(std::atan2(forward.x, forward.z)), glm::degrees(std::asin(std::clamp(-forward.y, -1.0f, 1.0f)))};
}
}  // namespace

float TouchOrbitCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::max(std::min(angle, max), min);  // defined even for limits the wrong way round
}

void TouchOrbitCamera::Init() {
  platform::Transform& self = transform();
  if (!target) {
    platform::SceneObject& made = scene().CreateObject(std::string(state::kCamTargetName));
    made.transform().SetPosition(self.position() + self.forward() * distance);
    target = made;
  }
  distance = glm::distance(self.position(), target->transform().position());
  currentDistance = distance;
  desiredDistance = distance;
  position = self.position();
  rotation = self.localRotation();
  currentRotation = rotation;
  desiredRotation = rotation;
  // Signed, and in the frame of the camera's parent: the unsigned angle between the world's right and
  // the camera's would turn a camera facing west to face east when it starts, and a cockpit camera
  // riding in a car must keep turning with the car.
  const glm::vec2 yawPitch = YawPitchOf(self.localRotation() * glm::vec3(0.0f, 0.0f, 1.0f));
  xDeg = yawPitch.x;
  yDeg = yawPitch.y;
}

void TouchOrbitCamera::LateUpdate() {
  if (!target) return;
  BeforeTurn();
  if (const auto* input = platform::input::InputSystem::Of(engine()); input != nullptr && input->touchCount() == 1) {
    const platform::input::Touch& touch = input->GetTouch(0);
    // A finger on the wheel or a pedal drives the car, not the view.
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(engine());
    const bool onControls = ui != nullptr && ui->IsPointerCaptured(touch.fingerId);
    if (touch.phase == platform::input::TouchPhase::Moved && !onControls) {
      const float up = -touch.deltaPosition.y;  // screen y points down
      xDeg += touch.deltaPosition.x * xSpeed * 0.002f;
      yDeg -= up * ySpeed * 0.002f;
      yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    }
  }
  desiredRotation = platform::Transform::EulerRotation({yDeg, xDeg, 0.0f});
  currentRotation = transform().localRotation();
  rotation = glm::slerp(currentRotation, desiredRotation, std::clamp(time().deltaTime() * zoomDampening, 0.0f, 1.0f));
  transform().SetLocalRotation(rotation);
  AfterTurn();
}

}  // namespace driving
