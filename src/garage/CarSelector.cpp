/*
 * Keeps one car model visible and the saved index in step with it. Changing the index field alone
 * shows nothing: OnClickInvoke must follow, and it acts through the one CarSelectedN whose number
 * matches. Start takes the chosen car from the data holder, which must have loaded it by then.
 * Update bounds the index each frame and refreshes ppInt, the copy that DataHandler::selectCar
 * saves.
 */
#include "garage/CarSelector.h"

#include "garage/DataHandler.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace garage {

void CarSelector::Start() {
  OnClickInvoke();
  platform::SceneObject* holder = Find(state::kDataHandlerName);
  DataHandler* data = holder != nullptr ? holder->GetComponent<DataHandler>() : nullptr;
  if (data == nullptr) {
    log().Error("garage", "the showroom cannot start: no \"{}\" with a DataHandler in the scene",
                state::kDataHandlerName);
    return;
  }
  dataHandler = *holder;
  // The start-up's keys land together: a kill halfway never leaves "u" without "carSelected".
  platform::PrefStore::Transaction writes(prefs());
  prefs().SetInt(state::keys::u, data->carSel);
  OnClickInvoke();
  if (a == 0) prefs().SetInt(state::keys::a, 1);
  a = prefs().GetInt(state::keys::a);
  if (a == 1) {
    // A chosen index of 0 matches no n, so the model shown by the first call stays and Update then
    // raises the index to 1.
    carSelected = prefs().GetInt(state::keys::u);
    OnClickInvoke();
  }
  writes.Commit();
}

void CarSelector::Update() {
  ppInt = prefs().GetInt(state::keys::carSelected);
  if (carSelected < 1) carSelected = 1;
  if (carSelected > state::kCarCount) carSelected = state::kCarCount;
}

void CarSelector::OnClickInvoke() {
  for (int n = 1; n <= state::kCarCount; ++n) CarSelectedN(n);
}

void CarSelector::CarSelectedN(int n) {
  if (carSelected != n) return;
  for (int i = 0; i < state::kCarCount; ++i)
    if (platform::SceneObject* model = models[static_cast<std::size_t>(i)].get()) model->SetActive(i + 1 == n);
  prefs().SetInt(state::keys::carSelected, n);
}

}  // namespace garage
