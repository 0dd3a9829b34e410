/*
 * Turns drag and look input into target angles in _LocalRotation, then eases the pivot's rotation
 * and the camera's local depth toward their targets. Start has to find a parent first, as
 * LateUpdate does nothing without one. Input changes only the target, so the easing carries on
 * after a drag ends or is disabled.
 */
#include "driving/CameraOrbit.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"

namespace driving {

using platform::input::Action;
using platform::input::InputSystem;

bool CameraOrbit::IsPointerOverUIObject() const {
  const InputSystem* input = InputSystem::Of(engine());
  const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(engine());
  if (input == nullptr || ui == nullptr) return false;
  const platform::input::PrimaryPointer& pointer = input->primaryPointer();
  return ui->IsPointerOverControl(pointer.position) || ui->IsPointerCaptured(pointer.fingerId);
}

void CameraOrbit::Start() {
  _XForm_Camera = object();
  if (platform::Transform* parent = transform().parent())
    _XForm_Parent = parent->object();
  else
    LogInfo("CameraOrbit: the camera has no parent to turn about");
}

void CameraOrbit::LateUpdate() {
  if (!_XForm_Camera || !_XForm_Parent) return;
  const float dt = time().deltaTime();
  if (const InputSystem* input = InputSystem::Of(engine())) {
    if (!IsPointerOverUIObject()) {
      // Read inside the UI check, so Left Shift does nothing while the pointer is over a control.
      if (input->GetKeyDown(platform::input::Key::LeftShift)) CameraDisabled = !CameraDisabled;
      const float mouseX = input->GetAxis("Mouse X"), mouseY = input->GetAxis("Mouse Y");
      if (input->primaryPointer().held && !CameraDisabled && (mouseX != 0.0f || mouseY != 0.0f)) {
        // A drag adds its movement directly; the look stick below is a rate, so it is scaled by
        // dt.
        _LocalRotation.x += mouseX * MouseSensitivity;
        _LocalRotation.y = std::clamp(_LocalRotation.y - mouseY * MouseSensitivity, kMinPitch, kMaxPitch);
      }
    }
    const float lookX = input->ActionValue(Action::LookX), lookY = input->ActionValue(Action::LookY);
    if (!CameraDisabled && (lookX != 0.0f || lookY != 0.0f)) {
      _LocalRotation.x += lookX * lookSpeed * dt;
      _LocalRotation.y = std::clamp(_LocalRotation.y - lookY * lookSpeed * dt, kMinPitch, kMaxPitch);
    }
  }

  platform::Transform& pivot = _XForm_Parent->transform();
  const glm::quat wanted = platform::Transform::EulerRotation({_LocalRotation.y, _LocalRotation.x, 0.0f});
  // The step is a share of the remaining turn: 0.02 s at damping 10 covers 0.2 of it. The clamp
  // prevents overshoot on frames longer than 0.1 s.
  pivot.SetRotation(glm::slerp(pivot.rotation(), wanted, std::clamp(dt * OrbitDampening, 0.0f, 1.0f)));

  platform::Transform& camera = _XForm_Camera->transform();
  if (camera.localPosition().z != -_CameraDistance) {
    const float z = camera.localPosition().z;
    const float t = std::clamp(dt * ScrollDampening, 0.0f, 1.0f);
    // With z at -5, a target of -8.4 and t at 0.12, z becomes -5.408.
    camera.SetLocalPosition({0.0f, 0.0f, z + (-_CameraDistance - z) * t});
  }
}

}  // namespace driving
