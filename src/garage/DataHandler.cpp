/*
 * Turns the car on show into the chosen car. selectCar takes the showroom's ppInt, read from the
 * store in its latest Update, saves it under both keys, then refreshes carSel and disables the
 * select control. Without a showroom it logs an error and changes nothing.
 */
#include "garage/DataHandler.h"

#include "garage/CarSelector.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "state/SavedKeys.h"

namespace garage {

// Loaded here and not in a Start, because CarSelector::Start already reads carSel.
void DataHandler::Awake() { carSel = prefs().GetInt(state::keys::carSelect); }

void DataHandler::selectCar() {
  CarSelector* showroom = carSelectorObj ? carSelectorObj->GetComponent<CarSelector>() : nullptr;
  if (showroom == nullptr) {
    log().Error("garage", "no car is chosen: the data holder has no showroom");
    return;
  }
  {
    platform::PrefStore::Transaction writes(prefs());
    prefs().SetInt(state::keys::carSelect, showroom->ppInt);
    prefs().SetInt(state::keys::carSel, prefs().GetInt(state::keys::carSelect));
    writes.Commit();
  }
  carSel = prefs().GetInt(state::keys::carSel);
  CarSelected();
}

void DataHandler::CarSelected() {
  if (auto* button = carSelectorBUTTON ? carSelectorBUTTON->GetComponent<platform::ui::Button>() : nullptr)
    button->interactable = false;
}

}  // namespace garage
