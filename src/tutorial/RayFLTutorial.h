#pragma once
// RayFLTutorial: the tutorial car's parking detector on its front-left wheel marker "RayFL". It runs
// the city detector's wheel test every frame (the tutorial has one bay and no trigger gating) and logs
// each wheel it sees arrive on the bay. With all four wheels in it moves the tutorial to its
// handbrake step and shows the finger icon; with the handbrake toggle on too, the tutorial completes:
// the level-complete panel shows, the controls and the step panels hide, and 5000 money and 5 rubies
// are paid. The crash counter, the bay and the route marker are left alone. Depends on core, the
// parking detector's pieces (WheelProbe, RayFLFind, ObjectHolderScript) and TutorialUIManager.

#include <cstdint>

#include "parking/WheelProbe.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tutorial {

class RayFLTutorial : public platform::Behaviour {
 public:
  static constexpr std::int32_t kParkingReward = 5000;
  static constexpr std::int32_t kRubyReward = 5;

  platform::Ref<platform::SceneObject> tutorialUIManager;  // carries TutorialUIManager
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
  bool allWheel = false;  // the tutorial is complete; no second completion until cleared
  platform::Ref<platform::SceneObject> frontRightObj;
  platform::Ref<platform::SceneObject> rearLeftObj;
  platform::Ref<platform::SceneObject> rearRightObj;
  float xFL = 0.0f;
  float xFR = 0.0f;
  float xRL = 0.0f;
  float xRR = 0.0f;
  platform::Ref<platform::SceneObject> objectHolder;
  platform::Ref<platform::SceneObject> levelCompleteUI;
  platform::Ref<platform::SceneObject> player;               // the car root
  platform::Ref<platform::SceneObject> carControllerObject;  // the car with its CarController
  platform::Ref<platform::SceneObject> fingerPointingIcon;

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

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  parking::WheelSet Wheels();
  parking::WheelMarkers Markers() const;
  void AllWheelsInBay();
  void Complete();

  parking::WheelProbe probe_;
  bool warnedNoUiManager_ = false;
  bool warnedCannotComplete_ = false;
};

}  // namespace tutorial
