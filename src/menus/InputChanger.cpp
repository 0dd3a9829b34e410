/*
 * Applies one of three steering schemes to the car controllers, shows its picture and saves the
 * choice. Start and the arrow handlers pass through InputInvoke, which clamps inputSelected and
 * runs three selectors that each test it for their own number. The third also checks for an
 * accelerometer and otherwise falls back to applied_, the last scheme that Select put in force.
 */
#include "menus/InputChanger.h"

#include "menus/SettingsLabels.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/vehicle/CarController.h"
#include "state/SavedKeys.h"

namespace menus {

namespace {

using platform::vehicle::MobileControllerType;

MobileControllerType SchemeOf(std::int32_t index) {
  switch (index) {
    case 2: return MobileControllerType::TouchScreen;
    case 3: return MobileControllerType::Gyro;
    default: return MobileControllerType::SteeringWheel;
  }
}

}  // namespace

void InputChanger::Start() {
  inputSelected = prefs().GetInt(state::keys::inputSelected);
  InputInvoke();
}

void InputChanger::UpdateInputLimit() { inputSelected = ClampChoice(inputSelected, kChoices); }

void InputChanger::InputInvoke() {
  UpdateInputLimit();
  InputSelected1();
  InputSelected2();
  InputSelected3();
}

void InputChanger::InputSelected1() { Select(1, InputSelected1Img); }
void InputChanger::InputSelected2() { Select(2, InputSelected2Img); }

void InputChanger::InputSelected3() {
  if (inputSelected != 3) return;
  const auto* input = platform::input::InputSystem::Of(engine());
  if (input == nullptr || !input->hasAccelerometer()) {
    LogInfo("Tilt steering not available on this device");
    // The selectors for 1 and 2 have already run in this pass, so the fallback restores picture
    // and scheme itself. Stepping right from 2 gives 3, then back to 2 here, and the store is not
    // written.
    inputSelected = applied_;
    const platform::Ref<platform::SceneObject>* pictures[] = {&InputSelected1Img, &InputSelected2Img,
                                                              &InputSelected3Img};
    // applied_ starts at 1 and Select sets it only to 1, 2 or 3, so minus one is a valid index.
    ShowOnly(*pictures[applied_ - 1], {&InputSelected1Img, &InputSelected2Img, &InputSelected3Img});
    ShowTiltUnavailable(true);
    ApplyScheme(applied_);
    return;
  }
  Select(3, InputSelected3Img);
}

void InputChanger::LeftPressed() {
  InputLeft();
  UpdateInputLimit();
  InputInvoke();
}

void InputChanger::RightPressed() {
  InputRight();
  UpdateInputLimit();
  InputInvoke();
}

void InputChanger::Select(std::int32_t index, const platform::Ref<platform::SceneObject>& picture) {
  if (inputSelected != index) return;
  ShowOnly(picture, {&InputSelected1Img, &InputSelected2Img, &InputSelected3Img});
  // A choice that works clears the notice left by an earlier refused tilt.
  ShowTiltUnavailable(false);
  applied_ = index;
  ApplyScheme(index);
  prefs().SetInt(state::keys::inputSelected, index);
}

void InputChanger::ApplyScheme(std::int32_t index) {
  const MobileControllerType scheme = SchemeOf(index);
  ForEachCarController(engine(),
                       [scheme](platform::vehicle::CarController& car) { car.SetMobileControllerType(scheme); });
}

void InputChanger::ShowTiltUnavailable(bool shown) {
  if (!tiltUnavailableLabel) return;
  if (shown) tiltUnavailableLabel->text = std::string(kTiltUnavailable);
  tiltUnavailableLabel->object().SetActive(shown);
}

}  // namespace menus
