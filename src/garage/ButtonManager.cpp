/*
 * Links the garage's buttons to two objects found by name, the showroom and the data holder. Start
 * looks them up, then CarSelectorCheck compares two saved indices. Components are fetched anew on
 * each press; a missing one skips its part, while the select button still changes state.
 */
#include "garage/ButtonManager.h"

#include "garage/CarSelector.h"
#include "garage/DataHandler.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace garage {

namespace {

template <typename T>
T* Part(const platform::Ref<platform::SceneObject>& object) {
  // Null for an unset reference and for an object without the component alike, so callers need one
  // test.
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void ButtonManager::Start() {
  handler = Find(state::kDataHandlerName);
  carSelector = Find(state::kCarSelectorName);
  if (!handler || !carSelector)
    log().Error("garage", "the garage controls need \"{}\" and \"{}\" in the scene", state::kDataHandlerName,
                state::kCarSelectorName);
  CarSelectorCheck();
}

void ButtonManager::CarSelectorCheck() {
  carSel = prefs().GetInt(state::keys::carSel);
  carSelected = prefs().GetInt(state::keys::carSelected);
  // Only disables: when the indices differ, the button keeps its present state.
  if (carSel == carSelected && carSelectorBUTTON) carSelectorBUTTON->interactable = false;
}

void ButtonManager::Step(int by) {
  if (auto* showroom = Part<CarSelector>(carSelector)) showroom->carSelected += by;
  if (carSelectorBUTTON) carSelectorBUTTON->interactable = true;
}

void ButtonManager::CarLeft() { Step(-1); }
void ButtonManager::CarRight() { Step(1); }

void ButtonManager::CarSelectorBUTTON() {
  auto* data = Part<DataHandler>(handler);
  auto* showroom = Part<CarSelector>(carSelector);
  // Hands over ppInt, not the carSelected index that Step moves.
  if (data != nullptr && showroom != nullptr) data->carSel = showroom->ppInt;
  CarSelected();
}

void ButtonManager::CarSelected() {
  if (carSelectorBUTTON) carSelectorBUTTON->interactable = false;
}

}  // namespace garage
