#pragma once
// ShopControl: the car shop's balances, price label, buy control, confirmation panel and purchase,
// all for the car the showroom shows. Ownership lives in the store; the copies here are refreshed at
// start and by every UpdateCarState. Car 1 is always owned and never offered.

#include <array>
#include <cstdint>

#include "garage/ShopShowroom.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/Families.h"

namespace garage {

class ShopControl : public platform::Behaviour {
 public:
  std::int32_t moneyAmount = 0;
  std::int32_t rubiesAmount = 0;
  // The copies isAbarth500Sold ... isBmwX4Sold in catalogue order: slot i is car i + 1.
  std::array<std::int32_t, state::kCarCount> isCarSold{};
  platform::Ref<platform::ui::Text> moneyAmountText;
  platform::Ref<platform::ui::Text> rubiesAmountText;
  platform::Ref<platform::ui::Text> carPrice;
  std::int32_t carPriceInteger = 0;  // used by the confirmation question
  platform::Ref<platform::SceneObject> buyCarPanel;
  platform::Ref<platform::ui::Text> buyCarYesNoText;
  ShopShowroom carSelector;
  platform::Ref<platform::ui::Button> buyButton;

  // "OWNED" for car 1 and owned cars, else the car's price label; an index outside 1..26 changes
  // nothing.
  void UpdateCarPrice();
  // Money label, ownership copies reloaded, buy control disabled for an owned car (never enabled).
  void UpdateCarState();
  void ActivateBuyCarPanel();
  void DeactivateBuyCarPanel();
  // Buys the shown car when it is not owned and the money covers its price; touches no label.
  void BuyCar();
  void ExitShop();
  // Writes 0 to all 26 ownership keys; the copies stay until the next UpdateCarState.
  void ResetCarOwnership();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void LoadOwnership();
};

}  // namespace garage
