#pragma once
// ButtonManagerShop: the shop's previous and next steps, which show every car, owned or not, and the
// select step that hands the shown car to the garage's data holder in memory.

#include "garage/DataHandler.h"
#include "garage/ShopShowroom.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace garage {

class ButtonManagerShop : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Button> carLeft;
  platform::Ref<platform::ui::Button> carRight;
  platform::Ref<DataHandler> handler;  // found by the name "DataHandler" at start
  ShopShowroom carSelector;
  platform::Ref<platform::ui::Button> buyCarBUTTON;

  // Each step makes the buy control interactable; UpdateCarState must follow to disable it for an
  // owned car.
  void CarLeft();
  void CarRight();
  // Sets the data holder's chosen index to the shown car; writes nothing to the store.
  void CarSelectorBUTTON();

 protected:
  void Start() override;

 private:
  void Step(std::int32_t delta);
};

}  // namespace garage
