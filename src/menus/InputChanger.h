#pragma once
// InputChanger: the steering control selector, steering wheel / touch buttons / tilt, driven by a
// pair of arrow buttons. Each choice shows its picture, switches the car controllers' mobile scheme
// at once and is saved as "inputSelected"; the saved choice is re-applied when it starts.
//
// Tilt needs an accelerometer. On a device without one, choosing it shows `tiltUnavailableLabel`
// ("not available on this device") and keeps the scheme applied before (the steering wheel at
// start); the saved choice is left as it was.

#include <cstdint>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace menus {

class InputChanger : public platform::Behaviour {
 public:
  static constexpr std::int32_t kChoices = 3;
  static constexpr std::string_view kTiltUnavailable = "not available on this device";

  std::int32_t inputSelected = 0;  // 1..3 once started
  platform::Ref<platform::SceneObject> InputSelected1Img;
  platform::Ref<platform::SceneObject> InputSelected2Img;
  platform::Ref<platform::SceneObject> InputSelected3Img;
  // Shown (with kTiltUnavailable) when tilt is chosen without an accelerometer; hidden otherwise.
  platform::Ref<platform::ui::Text> tiltUnavailableLabel;

  void InputLeft() { --inputSelected; }
  void InputRight() { ++inputSelected; }
  void UpdateInputLimit();
  void InputInvoke();
  void InputSelected1();
  void InputSelected2();
  void InputSelected3();
  // The arrow buttons: step, clamp, apply.
  void LeftPressed();
  void RightPressed();

 protected:
  void Start() override;

 private:
  void Select(std::int32_t index, const platform::Ref<platform::SceneObject>& picture);
  void ShowTiltUnavailable(bool shown);
  void ApplyScheme(std::int32_t index);

  std::int32_t applied_ = 1;  // the scheme in force: the steering wheel until one is chosen
};

}  // namespace menus
