/*
 * Switches two cars in opposite directions from the saved index, read once at start; an unset car
 * is skipped.
 */
#include "parking/NewInstantiator.h"

#include "platform/prefs/PrefStore.h"
#include "state/SavedKeys.h"

namespace parking {

void NewInstantiator::Start() {
  carSel = prefs().GetInt(state::keys::carSel);
  if (carSel != 2 && carSel != 3) return;
  if (vwPassat) vwPassat->SetActive(carSel == 2);
  if (audiRS62019) audiRS62019->SetActive(carSel == 3);
}

}  // namespace parking
