#pragma once
// VehicleBody: the driving physics of a car — a ray-cast vehicle (one suspension ray per wheel) on the
// Rigidbody of the car root. The car controller writes the inputs (throttle, brake, handbrake,
// steering, creep) every frame; each fixed physics step turns them into wheel forces and steering
// angles, and the wheel visuals follow the simulated wheels. With no throttle the brakes stand in for
// rolling resistance and engine braking, the creep input holds a walking pace, and with neither the
// car holds itself firmly once nearly stopped. Sits on the same object as the Rigidbody and the
// chassis collider(s). Depends on core (Component, Ref, SceneObject), physics (Rigidbody, PhysicsWorld)
// and glm; the physics engine itself stays inside the .cpp.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform::vehicle {

struct WheelDef {
  glm::vec3 connectionLS{0.0f};  // suspension top, in the car root's local space
  float radius = 0.35f;
  bool front = true;
  bool steered = true;
  bool driven = true;
  Ref<SceneObject> visual;  // a wheel mesh object spun and steered to follow the wheel
};

struct VehicleParams {
  float massKg = 1500;
  glm::vec3 centreOfMassLS{0, 0.35f, 0};
  float maxDriveForceN = 6000;  // at the contact patches, summed over driven wheels
  float maxBrakeForceN = 9000;
  float handbrakeForceN = 6000;  // handbrake on the rear wheels
  float maxSteerDegrees = 35;
  float topSpeedKmh = 200;
  // Reverse is a parking gear: capped at a walking-to-jogging pace, with a share of the full drive.
  float reverseTopSpeedKmh = 15;
  float reverseDriveShare = 0.6f;
  // Coasting (no throttle): rolling resistance and engine braking as one deceleration, m/s². It is
  // `coastDecelerationMs2` near a standstill and rises with the speed to `coastDecelerationFastMs2`
  // at `coastFullAtKmh` and above, so a released car stops from 30 km/h in about five seconds.
  float coastDecelerationMs2 = 1.2f;
  float coastDecelerationFastMs2 = 2.4f;
  float coastFullAtKmh = 30;
  // Creep of an automatic gearbox (the `creep` input): the pace it holds and the most it pulls with,
  // enough for the bay pads' ramps.
  float creepSpeedKmh = 6;
  float creepAccelerationMs2 = 2.0f;
  // Below this speed, with no drive and no creep, the car holds itself firmly (parked, or the brake
  // just brought it to rest): no jitter, and it stays put on a ramp.
  float holdSpeedKmh = 1.8f;
  float suspensionRestLength = 0.3f;
  float suspensionStiffness = 30;
  float dampingCompression = 4.4f;
  float dampingRelaxation = 2.3f;
  float maxSuspensionTravelCm = 25;
  float frictionSlip = 2.5f;
  float rollInfluence = 0.1f;
};

// The inputs one fixed step reads, after clamping to their ranges.
struct VehicleInputs {
  float throttle = 0, brake = 0, handbrake = 0, steering = 0, creep = 0;
};

// Everything the car's next fixed steps depend on, exactly as the physics holds it (the chassis frame
// at its centre of mass, velocities, sleep state, wheel spin), so a replay can put the car back into
// a recorded moment and re-simulate it bit for bit.
struct VehicleState {
  std::array<float, 12> frame{};  // basis rows (9), then origin (3), world space
  glm::vec3 velocityWS{0.0f};
  glm::vec3 angularVelocityWS{0.0f};
  int activation = 1;
  float deactivationTime = 0.0f;
  std::vector<float> wheelSpin;  // per wheel: rotation, then its change per step
};

class VehicleBody : public Component {
 public:
  VehicleBody();
  ~VehicleBody() override;

  // Read when the vehicle is built (on enable); change them before the object becomes active, or call
  // Rebuild() afterwards.
  VehicleParams params;
  std::vector<WheelDef> wheels;

  // Inputs, read every fixed step.
  float throttle = 0;   // -1..1, negative drives backwards
  float brake = 0;      // 0..1
  float handbrake = 0;  // 0..1
  float steering = 0;   // -1..1, positive turns right
  // Creep of an automatic gearbox in gear with no pedal pressed: +1 forward, -1 backwards, 0 none;
  // a share in between creeps slower. Ignored while the throttle, the brake or the handbrake is on.
  float creep = 0;

  float speedKmh() const;         // current speed, magnitude, km/h
  float forwardSpeedKmh() const;  // signed along the car's forward axis
  bool wheelOnGround(int i) const;
  // Moves the car there and stops all motion (body, wheels, suspension).
  void Teleport(const glm::vec3& positionWS, const glm::quat& rotationWS);
  // How many times the car has been teleported, so a driver can tell it was put somewhere new.
  int teleportCount() const { return teleportCount_; }

  // Called at every fixed step with the inputs that step will use; it may change them (a replay
  // recorder rounds and keeps them, a replay player puts the recorded ones in their place).
  std::function<void(VehicleInputs&)> stepInputsHook;
  // The car's simulated state, and putting it back: false when the car is not in a physics world
  // yet, and (logged) when the state is for another number of wheels. Restoring also places the
  // object's Transform.
  VehicleState CaptureState() const;
  bool RestoreState(const VehicleState& state);

  // Platform extras.
  int wheelCount() const { return static_cast<int>(wheels.size()); }
  float steerAngleDegrees(int i) const;  // current steering angle of the wheel, positive to the right
  float wheelRollRadians(int i) const;   // accumulated spin about the axle
  // Re-creates the vehicle from params and wheels (keeps the pose, stops motion).
  void Rebuild();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool Build();
  void BeforeStep(float dt);
  void AfterStep();

  struct Impl;
  friend struct Impl;
  std::unique_ptr<Impl> impl_;
  int teleportCount_ = 0;
};

}  // namespace platform::vehicle
