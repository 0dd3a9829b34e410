#pragma once
// CameraOrbit: an orbit camera. It sits on the camera, whose parent is the pivot: a drag over the
// free part of the screen (the mouse with its left button, or a finger) turns the pivot, and the
// camera sits `_CameraDistance` behind it along its local depth axis. Left Shift switches the drag
// off and on; so does `ButtonDisable`, for a button. The right stick (or J/L and I/K) turns it too.
// Pitch stays within [5°, 90°]; yaw is unbounded. The pivot and the distance follow smoothly
// (OrbitDampening, ScrollDampening per second). Everything runs on game time, after the frame's updates.
// Depends on core, input (pointer, keys, actions) and ui (what lies under the pointer).

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace driving {

class CameraOrbit : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> _XForm_Camera;  // this camera, taken when it starts
  platform::Ref<platform::SceneObject> _XForm_Parent;  // the pivot, the camera's parent
  glm::vec3 _LocalRotation{0.0f};                      // x = yaw, y = pitch, degrees
  float _CameraDistance = 8.4f;                        // metres behind the pivot
  float ScrollDampening = 6.0f;
  float ScrollSensitivity = 2.0f;  // kept for the scenes; no operation reads it
  float MouseSensitivity = 10.0f;  // degrees per unit of "Mouse X" / "Mouse Y"
  float OrbitDampening = 10.0f;
  float OrbitSpeed = 4.0f;  // kept for the scenes; no operation reads it
  bool CameraDisabled = false;
  float lookSpeed = 120.0f;  // degrees per second with the look stick (or keys) fully over

  static constexpr float kMinPitch = 5.0f;
  static constexpr float kMaxPitch = 90.0f;

  void ButtonDisable() { CameraDisabled = !CameraDisabled; }
  // True when a UI element lies under the primary pointer, or the UI holds the press it started with
  // (a drag that began on a button stays the button's even when it leaves it).
  bool IsPointerOverUIObject() const;

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace driving
