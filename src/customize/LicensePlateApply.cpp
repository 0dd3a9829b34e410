#include "customize/LicensePlateApply.h"

#include "platform/prefs/PrefStore.h"
#include "state/SavedKeys.h"

namespace customize {

void LicensePlateApply::Start() { Show(); }

void LicensePlateApply::OnEnable() { Show(); }

void LicensePlateApply::Show() {
  if (licensePlateDisplay) licensePlateDisplay->SetText(prefs().GetString(state::keys::theLicensePlate));
}

}  // namespace customize
