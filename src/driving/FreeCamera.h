#pragma once
// FreeCamera: a camera the player flies around a scene with — keys or a controller to move, a drag of
// the primary pointer (mouse or finger) to look, the wheel to move along the view. Presses that land
// on a UI control are left to the UI. Runs on real time so it also works while the game is paused.

#include "platform/core/Behaviour.h"

namespace driving {

class FreeCamera : public platform::Behaviour {
 public:
  float moveSpeed = 12.0f;     // metres a second; three times that with Shift held
  float lookSpeed = 1.5f;      // degrees per unit of pointer axis
  float wheelStep = 40.0f;     // metres per unit of wheel axis
  float minHeight = 1.0f;      // never below the ground
  float yawDegrees = 0.0f;
  float pitchDegrees = 20.0f;  // positive looks down

 protected:
  void Start() override;
  void Update() override;

 private:
  bool dragging_ = false;
};

}  // namespace driving
