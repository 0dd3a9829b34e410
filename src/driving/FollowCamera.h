#pragma once
// FollowCamera: a chase camera behind the player's car. It finds the car (tag "Player2") a moment
// after the scene starts, then trails it at `distance` and `height`, turning with it smoothly; a drag
// of the pointer that starts off the UI orbits around the car, and the view swings back behind it when
// released.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace driving {

class FollowCamera : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> target;
  float distance = 7.5f;    // metres behind the car
  float height = 3.0f;      // metres above its origin
  float lookHeight = 1.0f;  // the point looked at, above the car's origin
  float followRate = 4.0f;  // how fast the view turns after the car, per second
  float orbitSpeed = 2.0f;  // degrees per unit of pointer axis

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  float yawDegrees_ = 0.0f;
  float orbitDegrees_ = 0.0f;
  bool dragging_ = false;
  bool placed_ = false;
};

}  // namespace driving
