#pragma once
// TouchOrbitCamera: what the two touch cameras share (Mobilemaxcamera, the viewer camera circling a
// car, and MobilemaxcameraCockpit, the cockpit view). Each time it starts or is enabled it takes its
// angles and distance from where it stands, making an empty "Cam Target" `distance` in front when it
// has no target; after each frame's updates one finger moving over free screen turns it (a finger
// holding a control, such as the wheel or a pedal, does not), its pitch held within
// [yMinLimit, yMaxLimit] by ClampAngle, and it turns smoothly towards the angles. Angles are signed
// degrees in the frame of its parent, so a camera riding in a car turns with the car; times are game
// seconds. The derived cameras add their own steps (the viewer's pinch).
// Depends on core, input (touches) and ui (held controls).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace driving {

class TouchOrbitCamera : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> target;  // the point looked at
  glm::vec3 targetOffset{0.0f};                 // kept for the scenes; it moves neither camera
  float distance = 5.0f;
  float maxDistance = 20.0f;
  float minDistance = 0.6f;
  float xSpeed = 5.0f;
  float ySpeed = 5.0f;
  std::int32_t yMinLimit = -80;
  std::int32_t yMaxLimit = 80;
  float zoomRate = 10.0f;
  float panSpeed = 0.3f;  // kept for the scenes; it moves neither camera
  float zoomDampening = 5.0f;
  float xDeg = 0.0f;  // yaw
  float yDeg = 0.0f;  // pitch
  float currentDistance = 0.0f;
  float desiredDistance = 0.0f;
  glm::quat currentRotation = glm::identity<glm::quat>();
  glm::quat desiredRotation = glm::identity<glm::quat>();
  glm::quat rotation = glm::identity<glm::quat>();
  glm::vec3 position{0.0f};
  // Kept for the scenes; they move neither camera.
  glm::vec3 FirstPosition{0.0f}, SecondPosition{0.0f}, delta{0.0f}, lastOffset{0.0f}, lastOffsettemp{0.0f};

  // `angle` brought back once by a full turn when it is below -360 or above 360, then held in [min, max].
  static float ClampAngle(float angle, float min, float max);

 protected:
  void OnEnable() override { Init(); }
  void Start() override { Init(); }
  void LateUpdate() override;
  // Before the finger turns the camera / after it has turned (the viewer's pinch and placement).
  virtual void BeforeTurn() {}
  virtual void AfterTurn() {}

 private:
  void Init();
};

}  // namespace driving
