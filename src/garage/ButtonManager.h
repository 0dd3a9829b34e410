#pragma once
// ButtonManager: the garage's previous, next and select controls. The step operations move the
// showroom index by one and enable the select control; selecting hands the showroom's select index
// to the data holder and disables the select control until the next step. At start the select
// control is disabled when the shown car is already the driven car.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace garage {

class ButtonManager : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Button> carLeft;
  platform::Ref<platform::ui::Button> carRight;
  platform::Ref<platform::SceneObject> handler;      // found by the name "DataHandler" at start
  platform::Ref<platform::SceneObject> carSelector;  // found by the name "CarSelector" at start
  platform::Ref<platform::ui::Button> carSelectorBUTTON;
  std::int32_t carSel = 0;
  std::int32_t carSelected = 0;

  void CarSelectorCheck();
  void CarLeft();
  void CarRight();
  void CarSelectorBUTTON();
  void CarSelected();

 protected:
  void Start() override;

 private:
  void Step(int by);
};

}  // namespace garage
