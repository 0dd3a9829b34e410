/*
 * Copies the saved plate text to the display on every enable, skipping an unassigned display.
 */
#include "customize/LicensePlateApply.h"

#include "platform/prefs/PrefStore.h"
#include "state/SavedKeys.h"

namespace customize {

void LicensePlateApply::OnEnable() {
  if (licensePlateDisplay) licensePlateDisplay->SetText(prefs().GetString(state::keys::theLicensePlate));
}

}  // namespace customize
