#pragma once
// RayFLFind: the on-screen handbrake button. A press flips the detector's handbrake toggle (b of the
// RayScript on "RayFL") and shows the button pressed (red, clip "HandbrakePressed" playing, the
// car-controller's handbrake control pressed) or released (white, clip at its first frame). Presses
// alternate pressed, released, pressed... Depends on core, anim, ui (Image), vehicle
// (HandbrakeControl) and RayScript.

#include <cstdint>

#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class RayFLFind : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> rayFL;
  platform::Ref<platform::SceneObject> drivingControlsCanvas;
  platform::Ref<platform::SceneObject> handbrakeControl;  // carries vehicle::HandbrakeControl
  // 0 released, 1 pressed, 2 released again (back to 0 on the next frame).
  std::int32_t isPressedInt = 0;
  platform::Ref<platform::SceneObject> HandbrakePressedState;  // carries the tinted ui::Image
  platform::Ref<platform::anim::Animation> HandbrakeButtonAnim;

  // Flips b of the RayScript on rayFL, as RayScript::BrakeInteger does.
  void RayFromPrefab();
  void HandBrakeActivation();
  // Forces the released state.
  void StopHandbrakeButtonAnimation();

 protected:
  void Awake() override;
  void Update() override;
  // The handbrake toggle RayFromPrefab flips: b of the detector on rayFL (warned and null when there
  // is none yet). A button for another detector on "RayFL" says where its toggle is.
  virtual std::int32_t* HandbrakeToggle();

 private:
  void ShowPressed();
  void ShowReleased();
  void SetControlPressed(bool pressed);
  void Tint(bool pressed);
  void RewindClip();
};

}  // namespace parking
