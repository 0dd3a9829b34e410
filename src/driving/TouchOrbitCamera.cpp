#include "driving/TouchOrbitCamera.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "state/ContentNames.h"

namespace driving {

namespace {
// Unsigned angle between two directions, degrees.
float AngleBetween(glm::vec3 a, glm::vec3 b) {
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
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
  rotation = self.rotation();
  currentRotation = rotation;
  desiredRotation = rotation;
  xDeg = AngleBetween(glm::vec3(1, 0, 0), self.right());
  yDeg = AngleBetween(glm::vec3(0, 1, 0), self.up());
}

void TouchOrbitCamera::LateUpdate() {
  if (!target) return;
  BeforeTurn();
  if (const auto* input = platform::input::InputSystem::Of(engine()); input != nullptr && input->touchCount() == 1) {
    const platform::input::Touch& touch = input->GetTouch(0);
    if (touch.phase == platform::input::TouchPhase::Moved) {
      const float up = -touch.deltaPosition.y;  // screen y points down
      xDeg += touch.deltaPosition.x * xSpeed * 0.002f;
      yDeg -= up * ySpeed * 0.002f;
      yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    }
  }
  desiredRotation = platform::Transform::EulerRotation({yDeg, xDeg, 0.0f});
  currentRotation = transform().rotation();
  rotation = glm::slerp(currentRotation, desiredRotation, std::clamp(time().deltaTime() * zoomDampening, 0.0f, 1.0f));
  transform().SetRotation(rotation);
  AfterTurn();
}

}  // namespace driving
