#pragma once
// ChaseRig: on the pivot of the city's orbit camera (CameraOrbit on its child, the camera). It keeps
// the pivot on the player's car and steers the orbit as a chase view: the yaw swings round behind
// the car as it turns, unless the player has turned the view by hand in the last moments; near the
// bay at parking speed the view rises, looks down and centres between the car and the bay, so the
// marking and the whole car are in sight;
// and the top-down view stands straight above the car, its front up the screen. The camera switcher
// chooses the view. Depends on core and CameraOrbit.

#include "driving/CameraOrbit.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace driving {

class ChaseRig : public platform::Behaviour {
 public:
  enum class View { Chase, TopDown };

  platform::Ref<platform::SceneObject> target;  // the car, found by its tag when not set
  platform::Ref<platform::SceneObject> bay;     // the parking bay; the view rises near it
  platform::Ref<CameraOrbit> orbit;
  View view = View::Chase;

  float lookHeight = 1.2f;     // the pivot above the car's origin
  float drivePitch = 14.0f;    // degrees down while driving
  float driveDistance = 8.4f;  // metres behind the pivot
  float parkPitch = 56.0f;     // near the bay at parking speed
  float parkDistance = 19.0f;
  float topDownDistance = 34.0f;
  float parkRadius = 28.0f;  // metres from the bay's centre where the parking view may start
  float parkSpeed = 4.5f;    // m/s (about 16 km/h) under which it does
  float followRate = 3.0f;   // how fast the yaw swings behind the car, per second
  float blendRate = 1.2f;    // how fast the view rises or settles, per second
  float holdSeconds = 2.5f;  // a turn by hand holds this long before the view swings back
  // For players whom a swaying view unsettles: the view keeps straight behind the car with no lag,
  // and where it would sweep (rising over the bay, swinging back after a turn by hand, going up to
  // the top-down view) it cuts.
  bool reducedMotion = false;

  float parkBlend() const { return parkBlend_; }   // 0 driving .. 1 parking view
  static constexpr float kParkFocusShare = 0.15f;  // of the way from the car to the bay...
  static constexpr float kParkFocusReach = 14.0f;  // ...a bay farther off counts as this far

 protected:
  void Start() override;
  void Update() override;

 private:
  void LookForCar();

  float parkBlend_ = 0.0f;
  float holdLeft_ = 0.0f;
  glm::vec2 written_{0.0f};  // the yaw and pitch this rig last gave the orbit
  glm::vec3 lastCar_{0.0f};
  bool placed_ = false;
};

}  // namespace driving
