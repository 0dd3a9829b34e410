#pragma once
// FollowCamera: a chase camera behind the player's car. It finds the car (tag "Player2") a moment
// after the scene starts, then trails it at `distance` and `height`, turning with it smoothly; a drag
// that starts off the UI orbits around the car, and the view swings back behind it when released. The
// drag follows the finger (or the mouse) that started it and nothing else, as the on-screen wheel and
// pedals do: other fingers on the controls or the screen never turn the view, and lifting them does
// not hand the drag to another finger.

#include <optional>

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
  // For players whom a swaying view unsettles: the view stays straight behind the car, with no lag
  // to catch up, and a view turned by hand comes back behind it in one cut when let go.
  bool reducedMotion = false;

  // The pointer orbiting the view (-1 for the mouse, else the finger id), while one does.
  std::optional<int> dragPointer() const { return dragPointer_; }
  // How far the view is swung round from behind the car, degrees.
  float orbitDegrees() const { return orbitDegrees_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  // Moves the orbit with the dragging pointer, starts a drag with a pointer pressed off the UI, and
  // ends it when that pointer is gone.
  void FollowDrag();

  float yawDegrees_ = 0.0f;
  float orbitDegrees_ = 0.0f;
  std::optional<int> dragPointer_;
  bool placed_ = false;
};

}  // namespace driving
