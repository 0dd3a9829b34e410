/*
 * Runs the sale of the car on show. Start loads the ownership copies before it sets the price
 * label and the buy control, since both are decided from those copies. Stepping or buying
 * refreshes neither by itself. After a purchase UpdateCarState has to run before UpdateCarPrice,
 * because it reloads the copies that the price label reads.
 */
#include "garage/ShopControl.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "state/BalanceLabels.h"
#include "state/Balances.h"
#include "state/CarCatalogue.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace garage {

namespace {
constexpr int kAlwaysOwnedCar = 1;
}

void ShopControl::Awake() { UpdateCarPrice(); }

void ShopControl::Start() {
  state::ShowBalances(engine(), moneyAmount, rubiesAmount, moneyAmountText, rubiesAmountText);
  LoadOwnership();
  // Awake labelled the car before any ownership was loaded, so the label is worked out again here.
  UpdateCarPrice();
  UpdateCarState();
}

void ShopControl::LoadOwnership() {
  for (const state::CarEntry& car : state::AllCars()) isCarSold[car.index - 1] = prefs().GetInt(car.soldKey);
}

void ShopControl::UpdateCarPrice() {
  const state::CarEntry* car = state::FindCar(carSelector.Index());
  // An index stepped to 0 or 27 names no car until the showroom bounds it; the label and the price
  // stay as they were.
  if (car == nullptr) return;
  if (car->index == kAlwaysOwnedCar) {
    if (carPrice) carPrice->text = std::string(state::kOwnedPriceLabel);
    carPriceInteger = 0;
  } else if (isCarSold[car->index - 1] == 0) {
    if (carPrice) carPrice->text = std::string(car->priceLabel);
    carPriceInteger = car->price;
  } else if (carPrice) {
    carPrice->text = std::string(state::kOwnedPriceLabel);
  }
}

void ShopControl::UpdateCarState() {
  if (moneyAmountText) moneyAmountText->text = state::FormatBalance(moneyAmount, engine().numberFormat());
  LoadOwnership();
  const state::CarEntry* car = state::FindCar(carSelector.Index());
  if (car == nullptr || !buyButton) return;
  if (car->index == kAlwaysOwnedCar || isCarSold[car->index - 1] == 1) buyButton->interactable = false;
}

void ShopControl::ActivateBuyCarPanel() {
  if (buyCarPanel) buyCarPanel->SetActive(true);
  // The question quotes the price left by the last UpdateCarPrice, so that must have run for the
  // car on show.
  if (buyCarYesNoText)
    buyCarYesNoText->text = "Are you sure you want to buy this car for " +
                            state::FormatBalance(carPriceInteger, engine().numberFormat()) + " <sprite=0>?";
}

void ShopControl::DeactivateBuyCarPanel() {
  if (buyCarPanel) buyCarPanel->SetActive(false);
}

void ShopControl::BuyCar() {
  moneyAmount = prefs().GetInt(state::keys::MoneyAmount);
  const state::CarEntry* car = state::FindCar(carSelector.Index());
  if (car == nullptr || isCarSold[car->index - 1] != 0) return;
  // The charge uses the catalogue price, not carPriceInteger. The sold key is written inside the
  // callback, which ties ownership to the payment.
  const bool bought =
      state::SpendIfAffordable(prefs(), state::keys::MoneyAmount, car->price, [&] { prefs().SetInt(car->soldKey, 1); });
  if (bought) moneyAmount = prefs().GetInt(state::keys::MoneyAmount);
}

void ShopControl::ExitShop() { engine().scenes().LoadScene(state::kMainMenuScene); }

void ShopControl::ResetCarOwnership() {
  // One transaction for all the cars, so a kill partway cannot leave some reset and others still
  // owned.
  platform::PrefStore::Transaction change(prefs());
  for (const state::CarEntry& car : state::AllCars()) prefs().SetInt(car.soldKey, 0);
  change.Commit();
}

}  // namespace garage
