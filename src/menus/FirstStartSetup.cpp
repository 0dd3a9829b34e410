/*
 * Fills in the defaults when carSel is missing; an existing key, whatever its value, leaves the
 * store untouched.
 */
#include "menus/FirstStartSetup.h"

#include "platform/prefs/PrefStore.h"
#include "state/SavedKeys.h"

namespace menus {

void FirstStartSetup::Start() {
  if (prefs().HasKey(state::keys::carSel)) return;
  state::WriteFirstStartDefaults(prefs());
  LogInfo("first start: defaults written");
}

}  // namespace menus
