#include "garage/DataHandler.h"

#include "platform/prefs/PrefStore.h"
#include "state/SavedKeys.h"

namespace garage {

void DataHandler::Awake() { carSel = prefs().GetInt(state::keys::carSelect); }

}  // namespace garage
