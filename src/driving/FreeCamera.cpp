/*
 * Flies a camera by keys, controller and pointer. Start takes over the angles set in the scene;
 * from then on pitchDegrees and yawDegrees are the source of the rotation, written to the
 * transform every frame. Update turns first and moves second, so the movement follows the new
 * view.
 */
#include "driving/FreeCamera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"

namespace driving {

using platform::input::Action;
using platform::input::InputSystem;
using platform::input::Key;

void FreeCamera::Start() {
  const glm::vec3 angles = transform().eulerAngles();
  // An angle of 350 becomes -10, which keeps a slight upward look within the signed pitch limits
  // used while dragging.
  pitchDegrees = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
  yawDegrees = angles.y;
}

void FreeCamera::Update() {
  InputSystem* input = InputSystem::Of(engine());
  if (input == nullptr) return;
  const float dt = time().unscaledDeltaTime();

  const auto& pointer = input->primaryPointer();
  if (pointer.pressed) {
    auto* ui = platform::ui::UiSystem::Of(engine());
    // Decided only at the press, so a drag that later slides over a control keeps turning the
    // view.
    dragging_ = ui == nullptr || !ui->IsPointerOverControl(pointer.position);
  }
  if (!pointer.held) dragging_ = false;
  if (dragging_) {
    yawDegrees += input->GetAxis("Mouse X") * lookSpeed * 10.0f;
    pitchDegrees = std::clamp(pitchDegrees - input->GetAxis("Mouse Y") * lookSpeed * 10.0f, -80.0f, 85.0f);
  }
  transform().SetEulerAngles({pitchDegrees, yawDegrees, 0.0f});

  const float forward = input->ActionValue(Action::Gas) - input->ActionValue(Action::Brake);
  const float strafe = input->ActionValue(Action::Steer);
  float lift = 0.0f;
  if (input->GetKey(Key::E)) lift += 1.0f;
  if (input->GetKey(Key::Q)) lift -= 1.0f;
  const float speed = moveSpeed * (input->GetKey(Key::LeftShift) || input->GetKey(Key::RightShift) ? 3.0f : 1.0f);

  // Flattened and normalized, so looking down neither sinks nor slows the forward movement.
  glm::vec3 flatForward = transform().forward();
  flatForward.y = 0.0f;
  flatForward = glm::length(flatForward) > 1e-4f ? glm::normalize(flatForward) : glm::vec3(0, 0, 1);
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), flatForward));
  glm::vec3 position = transform().position();
  position += (flatForward * forward + right * strafe + glm::vec3(0, lift, 0)) * speed * dt;
  // The wheel follows the true view direction and can lower the camera, so the height limit comes
  // after it.
  position += transform().forward() * input->GetAxis("Mouse ScrollWheel") * wheelStep;
  position.y = std::max(position.y, minHeight);
  transform().SetPosition(position);
}

}  // namespace driving
