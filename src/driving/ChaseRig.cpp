#include "driving/ChaseRig.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Time.h"
#include "state/ContentNames.h"

namespace driving {

namespace {
float ShortestTurn(float fromDegrees, float toDegrees) {
  return std::fmod(std::fmod(toDegrees - fromDegrees, 360.0f) + 540.0f, 360.0f) - 180.0f;
}
float Approach(float value, float goal, float rate, float dt) {
  return value + (goal - value) * std::min(1.0f, rate * dt);
}
}  // namespace

void ChaseRig::Start() { LookForCar(); }

void ChaseRig::LookForCar() {
  // Until the car is there; once found the rig stops looking (and looks again if it is ever gone).
  InvokeRepeating(
      [this] {
        if (platform::SceneObject* car = FindWithTag(state::kPlayerCarTag)) {
          target = *car;
          CancelInvoke();
        }
      },
      0.0, 0.5);
}

void ChaseRig::Update() {
  if (!target && !IsInvoking()) LookForCar();
  if (!target || !orbit) return;
  const float dt = time().deltaTime();
  const platform::Transform& car = target->transform();
  const glm::vec3 at = car.position();

  glm::vec3 forward = car.forward();
  forward.y = 0.0f;
  const bool flat = glm::length(forward) < 1e-4f;
  const float carYaw = flat ? orbit->_LocalRotation.x : glm::degrees(std::atan2(forward.x, forward.z));
  const float speed = placed_ && dt > 0.0f ? glm::length(at - lastCar_) / dt : 0.0f;
  lastCar_ = at;

  // A turn by hand since the last frame: hold the view there for a while.
  glm::vec3& orbitAngles = orbit->_LocalRotation;  // x yaw, y pitch
  glm::vec2 rotation(orbitAngles.x, orbitAngles.y);
  if (placed_ && glm::length(rotation - written_) > 1e-3f) holdLeft_ = holdSeconds;
  holdLeft_ = std::max(0.0f, holdLeft_ - dt);

  const glm::vec3 toBay = bay ? bay->transform().position() - at : glm::vec3(1e6f);
  const float bayDistance = glm::length(glm::vec2(toBay.x, toBay.z));
  // A cut in or out must not flicker as the speed hovers at the limit: it leaves only well past it.
  const float leave = reducedMotion && parkBlend_ >= 1.0f ? 1.5f : 1.0f;
  const float parkGoal = bayDistance < parkRadius * leave && speed < parkSpeed * leave ? 1.0f : 0.0f;
  parkBlend_ = reducedMotion ? parkGoal : Approach(parkBlend_, parkGoal, blendRate, dt);
  // Looking down on the parking, the view centres between the car and the bay.
  glm::vec3 focus = at;
  if (bay)
    focus += glm::vec3(toBay.x, 0.0f, toBay.z) *
             (kParkFocusShare * parkBlend_ * std::min(1.0f, kParkFocusReach / std::max(bayDistance, 1e-3f)));
  transform().SetPosition(focus + glm::vec3(0.0f, lookHeight, 0.0f));

  float pitch = drivePitch + (parkPitch - drivePitch) * parkBlend_;
  float distance = driveDistance + (parkDistance - driveDistance) * parkBlend_;
  if (view == View::TopDown) {
    pitch = CameraOrbit::kMaxPitch;
    distance = topDownDistance;
  }
  if (!placed_ || (reducedMotion && (holdLeft_ <= 0.0f || view == View::TopDown))) {
    rotation = {carYaw, pitch};
    placed_ = true;
  } else if (holdLeft_ <= 0.0f || view == View::TopDown) {
    rotation.x += ShortestTurn(rotation.x, carYaw) * std::min(1.0f, followRate * dt);
    rotation.y = Approach(rotation.y, pitch, followRate, dt);
  }
  rotation.y = std::clamp(rotation.y, CameraOrbit::kMinPitch, CameraOrbit::kMaxPitch);
  orbitAngles.x = rotation.x;
  orbitAngles.y = rotation.y;
  orbit->_CameraDistance = distance;
  written_ = rotation;
}

}  // namespace driving
