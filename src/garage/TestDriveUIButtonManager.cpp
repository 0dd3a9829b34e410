/*
 * Opens the panel when the saved flag, left by TestDriveReturn, is 1.
 */
#include "garage/TestDriveUIButtonManager.h"

#include "platform/prefs/PrefStore.h"
#include "state/SavedKeys.h"

namespace garage {

void TestDriveUIButtonManager::Start() {
  canActivateTestDriveUI = prefs().GetInt(state::keys::canActivateTestDriveUI);
  ActivateTestDriveUI();
}

void TestDriveUIButtonManager::ActivateTestDriveUI() {
  if (canActivateTestDriveUI != 1) return;
  if (testDriveUI) testDriveUI->SetActive(true);
  // Only the saved flag is reset; the field keeps its 1, so another call in the same scene shows
  // the panel again.
  prefs().SetInt(state::keys::canActivateTestDriveUI, 0);
}

void TestDriveUIButtonManager::DeactivateTestDriveUI() {
  if (testDriveUI) testDriveUI->SetActive(false);
}

}  // namespace garage
