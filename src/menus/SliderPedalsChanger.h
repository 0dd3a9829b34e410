#pragma once
// SliderPedalsChanger: the pedal style selector, slider pedals / push-button pedals, driven by a
// pair of arrow buttons. Each choice shows its label and is saved as "sliderPedalsON" (1 / 0, which
// the driving controls read when they start) and "sliderPedalsSelected"; the saved choice is
// re-applied when it starts.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace menus {

class SliderPedalsChanger : public platform::Behaviour {
 public:
  static constexpr std::int32_t kChoices = 2;

  std::int32_t sliderPedalsSelected = 0;  // 1..2 once started
  std::int32_t sliderPedalsON = 0;        // declared only
  platform::Ref<platform::SceneObject> ON;
  platform::Ref<platform::SceneObject> OFF;

  void SliderPedalsLeft() { --sliderPedalsSelected; }
  void SliderPedalsRight() { ++sliderPedalsSelected; }
  void UpdateSliderPedalsLimit();
  void SliderPedalsInvoke();
  void SliderPedalsSelected1();
  void SliderPedalsSelected2();
  // The arrow buttons: step, clamp, apply.
  void LeftPressed();
  void RightPressed();

 protected:
  void Start() override;
};

}  // namespace menus
