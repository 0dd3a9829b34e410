#pragma once
// GearLever: the three-position gear lever of the driving-controls canvas, a scroll bar in three
// steps: 0 Reverse, 0.5 Park, 1 Drive. Each change of the lever's value (a drag, or the gear keys
// moving the lever) applies the position to the player's car's CarController: the gearbox becomes
// semi-automatic, Reverse and Drive request reverse and the first gear, Park sets the neutral flag;
// the R, P and D marks on the lever and on the dashboard light the position, and the back-up image
// and camera show in Reverse only. The lever starts in position 0, so nothing is applied until it
// moves away from where it was authored. It runs only for the dashboard button kind Gear.
//
// With `followAutomaticGearbox` (the city's lever), until the player first moves it the lever shows
// the automatic gearbox's own gear: the handle and the marks go to R, P or D as the car changes,
// and the back-up view shows while it reverses, without touching the gearbox. The position shown
// is the one a move starts from, so the first move anywhere else takes the lever over.
// Depends on core, ui (Scrollbar, Image), render (Camera) and vehicle (CarController).

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Scrollbar.h"
#include "platform/vehicle/CarController.h"

namespace driving {

// The kinds of dashboard button; the lever logic is the Gear kind's.
enum class DashboardButtonType { Gear, Other };

class GearLever : public platform::Behaviour {
 public:
  static constexpr double kFindCameraDelaySeconds = 0.2;
  // Lever positions (`gearDirection`).
  static constexpr std::int32_t kReverse = 0;
  static constexpr std::int32_t kPark = 1;
  static constexpr std::int32_t kDrive = 2;

  DashboardButtonType _buttonType = DashboardButtonType::Gear;
  platform::Ref<platform::ui::Scrollbar> gearSlider;  // taken from this object when it starts
  std::int32_t gearDirection = kReverse;              // the last position applied
  platform::Ref<platform::SceneObject> transmissionReverse, transmissionPark, transmissionDrive;
  platform::Ref<platform::SceneObject> transmissionReverseDashboard, transmissionParkDashboard,
      transmissionDriveDashboard;
  // The (framed) image showing the back-up camera's view; the render texture of the first image in
  // it that shows one becomes the camera's target when the camera is found.
  platform::Ref<platform::SceneObject> backUpCameraImage;
  platform::Ref<platform::SceneObject> backupCameraObj;  // the car's "BACKUPCamera"

  bool followAutomaticGearbox = false;

  // The lever position a value selects: 0 → Reverse, up to 0.5 → Park, above → Drive.
  static std::int32_t PositionOf(float leverValue);

  void ChangeGear();

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  platform::vehicle::CarController* PlayerController();
  platform::Ref<platform::vehicle::CarController> player_;
  void FindBackUpCamera();
  void ShowBackUpView(bool shown);
  // The back-up view and the marks for position `d`.
  void ShowPosition(std::int32_t d);
};

}  // namespace driving
