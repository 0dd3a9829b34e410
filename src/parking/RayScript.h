#pragma once
// RayScript: the parking detector on the car's front-left wheel marker "RayFL". While the car is in
// the bay's trigger volume it casts one ray straight down from each of the four wheel markers every
// frame and keeps, per wheel, whether that wheel stands on the bay surface (tag "ParkingSpot"). With
// all four wheels in, a finger icon points at the handbrake button; with the handbrake toggle on too,
// the task completes: the level-complete panel shows, the controls hide, the crash count clears, the
// bay moves to a new place, 5000 money and 1 ruby are paid and the route marker comes to the car.
// Rays skip the car's own colliders: the car root is put on kPlayerCarLayer.
// Depends on core, physics (ray casts), render (diagnostic lines), vehicle (CarController) and the
// parking behaviours it calls (ParkingManager, CrashManager, RayFLFind); the wheel test is WheelProbe's.

#include <cstdint>

#include "parking/WheelProbe.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class RayScript : public platform::Behaviour {
 public:
  static constexpr std::int32_t kParkingReward = 5000;
  static constexpr std::int32_t kRubyReward = 1;

  platform::Ref<platform::SceneObject> parkingManager;
  platform::Ref<platform::SceneObject> newHandbrakeButton;
  platform::Ref<platform::SceneObject> drivingControlsCanvas;
  std::int32_t moneyAmount = 0;
  std::int32_t rubiesAmount = 0;
  std::int32_t b = 0;        // handbrake toggle: 1 = on
  float rayDistance = 1.0f;  // metres, every wheel ray
  // Per wheel (FL, FR, RL, RR) the three values change together: "in" = (true, true, 1.0), "out" =
  // (false, false, 0.0). While isHitDebug* is set the wheel's entry cast is skipped.
  bool isHitDebug = false;
  bool isHitDebugFR = false;
  bool isHitDebugRL = false;
  bool isHitDebugRR = false;
  bool setter = false;
  bool setterFR = false;
  bool setterRL = false;
  bool setterRR = false;
  bool allWheel = false;  // the current task is complete; no second completion until cleared
  platform::Ref<platform::SceneObject> frontRightObj;
  platform::Ref<platform::SceneObject> rearLeftObj;
  platform::Ref<platform::SceneObject> rearRightObj;
  float xFL = 0.0f;
  float xFR = 0.0f;
  float xRL = 0.0f;
  float xRR = 0.0f;
  platform::Ref<platform::SceneObject> objectHolder;
  platform::Ref<platform::SceneObject> levelCompleteUI;
  platform::Ref<platform::SceneObject> player;               // the car root carrying CrashManager
  platform::Ref<platform::SceneObject> carControllerObject;  // the car with its CarController
  platform::Ref<platform::SceneObject> fingerPointingIcon;
  std::int32_t invokeRayFLint = 0;  // 1 while the car is in the bay's trigger volume
  platform::Ref<platform::SceneObject> routeGuideMarker;

  // Development views: draw each wheel ray as a green line. No effect on play.
  bool drawDebugRays = false;

  // 1 becomes 0, anything else goes up by one.
  void BrakeInteger();
  void allWheelFalse();
  // Clears the isHitDebug* and setter* flags only.
  void ResetEverything();
  void allWheelResponse();
  void isHitter();
  void isHitterFR();
  void isHitterRL();
  void isHitterRR();
  void isHitter0();
  void isHitterFR0();
  void isHitterRL0();
  void isHitterRR0();
  void HandBrakePointerDown();
  void HandBrakePointerUP();

  // The flip BrakeInteger applies, shared with RayFLFind.
  static std::int32_t FlippedBrake(std::int32_t value) { return value == 1 ? 0 : value + 1; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  WheelSet Wheels();
  WheelMarkers Markers() const;
  void Complete();

  WheelProbe probe_;
  bool warnedCannotComplete_ = false;
};

}  // namespace parking
