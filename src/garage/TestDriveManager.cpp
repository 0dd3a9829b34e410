#include "garage/TestDriveManager.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/CarCatalogue.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace garage {

namespace keys = state::keys;

void TestDriveManager::TestDriveButton() {
  const std::int32_t shown = carSelectorObj.Index();
  if (state::FindCar(shown) == nullptr) {
    log().Warn("garage", "TestDriveManager: the showroom shows no car ({}); the video is not counted", shown);
    return;
  }
  // A drive launched earlier that never reached the city still has its test car in "carSel"; the
  // player's own car is the one already saved in "oldCarSel".
  if (prefs().GetInt(keys::isDoingTestDrive) != 1) prefs().SetInt(keys::oldCarSel, prefs().GetInt(keys::carSel));
  oldCarSel = prefs().GetInt(keys::oldCarSel);
  newCarSel = shown;
  prefs().SetInt(keys::carSelected, newCarSel);
  ++adsPlayedForTest;
  if (testDriveText) testDriveText->text = "TEST DRIVE " + std::to_string(adsPlayedForTest) + "/2";
  CheckDriveTest();
}

void TestDriveManager::CheckDriveTest() {
  if (adsPlayedForTest != kVideosForADrive) return;
  adsPlayedForTest = 0;
  if (!loadLevel) {
    log().Warn("garage", "TestDriveManager: no scene loader; the test drive cannot start");
    return;
  }
  loadLevel(state::kParkingCityIndex);
  // The loader builds the city over the next frames, so both keys are saved before its objects
  // read them; together, so the test car never stands in "carSel" without the drive that gives the
  // player's car back.
  platform::PrefStore::Transaction launch(prefs());
  prefs().SetInt(keys::carSel, newCarSel);
  prefs().SetInt(keys::isDoingTestDrive, 1);
  launch.Commit();
}

}  // namespace garage
