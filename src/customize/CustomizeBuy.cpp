/*
 * Sells colours and rim sets for rubies, working on in-memory copies of the balance and the
 * ownership flags beside the saved store. BuyBodyColor and BuyRim turn the manager's one-based
 * selection into an index and pass Buy the matching flag and keys. Buy makes the charge, and the
 * price label is hidden when it returns true. Start fills the ownership copies once for all cars,
 * so the labels can be refreshed for another car without reading its keys again.
 */
#include "customize/CustomizeBuy.h"

#include <string>

#include "customize/CustomizeManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "state/BalanceLabels.h"
#include "state/Balances.h"
#include "state/CarCatalogue.h"
#include "state/SavedKeys.h"

namespace customize {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

void Show(const platform::Ref<platform::SceneObject>& label, bool visible) {
  if (label) label->SetActive(visible);
}

}  // namespace

// The order is the colour number: entry 0 is blue because CustomizeManager::Blue previews colour
// 0. Reordering one side alone would hide the wrong label after a purchase.
const std::array<CustomizeBuy::Label, state::kColourCount> CustomizeBuy::kColourLabels{
    &CustomizeBuy::blueCarPriceText,   &CustomizeBuy::greenCarPriceText, &CustomizeBuy::redCarPriceText,
    &CustomizeBuy::yellowCarPriceText, &CustomizeBuy::blackCarPriceText, &CustomizeBuy::whiteCarPriceText,
    &CustomizeBuy::orangeCarPriceText, &CustomizeBuy::grayCarPriceText};
// Indexed from 0, so rim set 1 is entry 0.
const std::array<CustomizeBuy::Label, state::kRimSetCount> CustomizeBuy::kRimLabels{
    &CustomizeBuy::wheelSet1PriceText, &CustomizeBuy::wheelSet2PriceText, &CustomizeBuy::wheelSet3PriceText,
    &CustomizeBuy::wheelSet4PriceText, &CustomizeBuy::wheelSet5PriceText, &CustomizeBuy::wheelSet6PriceText};

void CustomizeBuy::Start() {
  if (!customizeManager) customizeManager = object().GetComponent<CustomizeManager>();
  state::ShowBalances(engine(), moneyAmount, rubiesAmount, moneyAmountText, rubiesAmountText);
  // Must come before the label pass at the end of Start, which picks its row by carSelected.
  UpdateCarSelectedBuy();
  // Cars count from 1 and the arrays from 0, hence car - 1 for the row while the keys take the car
  // index itself.
  for (int car = 1; car <= state::kCarCount; ++car) {
    for (int c = 0; c < state::kColourCount; ++c)
      isColorSold[At(car - 1)][At(c)] = prefs().GetInt(state::ColorSoldKey(car, c));
    for (int r = 0; r < state::kRimSetCount; ++r)
      isRimSold[At(car - 1)][At(r)] = prefs().GetInt(state::RimSoldKey(car, r));
  }
  // The labels are authored visible: only the owned colours' labels go. The rim labels wait for
  // UpdateWheelSetPrice.
  if (state::FindCar(carSelected) == nullptr) return;
  for (int c = 0; c < state::kColourCount; ++c)
    if (isColorSold[At(carSelected - 1)][At(c)] == 1) Show(this->*kColourLabels[At(c)], false);
}

CustomizeManager* CustomizeBuy::Manager() {
  // Looked up again on demand, so a manager that was not there at Start is still found. Both buy
  // methods return without effect when this gives null.
  if (!customizeManager) customizeManager = object().GetComponent<CustomizeManager>();
  return customizeManager.get();
}

void CustomizeBuy::BuyBodyColor() {
  const CustomizeManager* manager = Manager();
  if (manager == nullptr || state::FindCar(carSelected) == nullptr) return;
  // colorSelected is the colour number plus one: Red stores 3, which gives c = 2. A selection of 0
  // gives -1 and ends here.
  const int c = manager->colorSelected - 1;
  if (c < 0 || c >= state::kColourCount) return;
  if (Buy(isColorSold[At(carSelected - 1)][At(c)], state::ColorSoldKey(carSelected, c),
          state::ChosenColorKey(carSelected), c))
    Show(this->*kColourLabels[At(c)], false);
}

void CustomizeBuy::BuyRim() {
  const CustomizeManager* manager = Manager();
  if (manager == nullptr || state::FindCar(carSelected) == nullptr) return;
  const int r = manager->rimSelected - 1;
  if (r < 0 || r >= state::kRimSetCount) return;
  if (Buy(isRimSold[At(carSelected - 1)][At(r)], state::RimSoldKey(carSelected, r), state::ChosenRimKey(carSelected),
          r))
    Show(this->*kRimLabels[At(r)], false);
}

// `owned` refers to the caller's array element, so setting it here updates the ownership copy in
// place.
bool CustomizeBuy::Buy(std::int32_t& owned, const std::string& ownedKey, const std::string& chosenKey,
                       std::int32_t choice) {
  // An item already owned is neither charged nor answered with the notice.
  if (owned == 1) return false;
  // The store is asked too: a balance it no longer holds (the save erased since the copy was taken)
  // must not go below zero.
  const bool bought = rubiesAmount >= kItemPriceRubies &&
                      state::SpendIfAffordable(prefs(), state::keys::RubiesAmount, kItemPriceRubies, [&] {
                        // Ownership and choice are written inside the spend's callback, so that
                        // they belong to the same change as the charge.
                        prefs().SetInt(ownedKey, 1);
                        prefs().SetInt(chosenKey, choice);
                      });
  if (!bought) {
    YouDontHaveEnoughRubiesPlay();
    return false;
  }
  // Set after the spend has succeeded; a failed one leaves the flag alone and the item can be
  // tried again.
  owned = 1;
  ShowRubies();
  return true;
}

void CustomizeBuy::UpdateRubiesText() {
  state::AddToBalance(prefs(), state::keys::RubiesAmount, -kItemPriceRubies);
  ShowRubies();
}

void CustomizeBuy::ShowRubies() {
  // Takes the balance from the store instead of subtracting from the copy, so the next purchase
  // test starts from the saved amount, even when there is no text to update.
  rubiesAmount = prefs().GetInt(state::keys::RubiesAmount);
  if (rubiesAmountText) rubiesAmountText->text = state::FormatBalance(rubiesAmount, engine().numberFormat());
}

void CustomizeBuy::YouDontHaveEnoughRubiesPlay() {
  if (rubiesAnimObj) rubiesAnimObj->Play(kNotEnoughRubiesClip);
}

// Reads the ownership copies, not the store. Any value other than 1, such as the 0 they start
// with, counts as not owned and shows the label.
void CustomizeBuy::UpdateCarPriceText() {
  if (state::FindCar(carSelected) == nullptr) return;
  for (int c = 0; c < state::kColourCount; ++c)
    Show(this->*kColourLabels[At(c)], isColorSold[At(carSelected - 1)][At(c)] != 1);
}

void CustomizeBuy::UpdateWheelSetPrice() {
  if (state::FindCar(carSelected) == nullptr) return;
  for (int r = 0; r < state::kRimSetCount; ++r)
    Show(this->*kRimLabels[At(r)], isRimSold[At(carSelected - 1)][At(r)] != 1);
}

void CustomizeBuy::UpdateCarSelectedBuy() { carSelected = prefs().GetInt(state::keys::carSelected); }

void CustomizeBuy::EraseSavedState() { prefs().DeleteAll(); }

}  // namespace customize
