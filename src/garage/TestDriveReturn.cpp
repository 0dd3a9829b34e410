/*
 * Runs one test drive from its saved flag to the trip back to the shop. Start uses up the flag,
 * restores the player's car in the store, then sets the end time that secondsLeft counts down to
 * and schedules Return for the same moment. Return leaves the flag that TestDriveUIButtonManager
 * reads in the shop.
 */
#include "garage/TestDriveReturn.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/CarCatalogue.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace garage {

namespace keys = state::keys;

void TestDriveReturn::Start() {
  isDoingTestDrive = prefs().GetInt(keys::isDoingTestDrive);
  if (isDoingTestDrive != 1) return;
  oldCarSel = prefs().GetInt(keys::oldCarSel);
  {
    platform::PrefStore::Transaction restore(prefs());
    // Cleared together with the restore, so that after an early exit TestDriveManager again saves
    // "carSel" as the player's own car.
    prefs().SetInt(keys::isDoingTestDrive, 0);
    if (state::FindCar(oldCarSel) != nullptr)
      prefs().SetInt(keys::carSel, oldCarSel);
    else
      log().Warn("garage", "TestDriveReturn: \"oldCarSel\" {} names no car; \"carSel\" keeps car {}", oldCarSel,
                 prefs().GetInt(keys::carSel));
    restore.Commit();
  }
  running_ = true;
  endsAt_ = time().time() + kDriveSeconds;
  StartSequence(platform::TimedSequence().WaitSeconds(kDriveSeconds).Then([this] { Return(); }));
}

double TestDriveReturn::secondsLeft() const { return running_ ? std::max(0.0, endsAt_ - time().time()) : 0.0; }

void TestDriveReturn::Return() {
  running_ = false;
  // The loader builds the shop over later frames, so the flags saved below are in the store before
  // the shop reads them.
  if (loadLevel)
    loadLevel(state::kCarShopIndex);
  else
    log().Warn("garage", "TestDriveReturn: no scene loader; the test drive ends here");
  platform::PrefStore::Transaction ended(prefs());
  prefs().SetInt(keys::isDoingTestDrive, 0);
  prefs().SetInt(keys::canActivateTestDriveUI, 1);
  ended.Commit();
  if (drivingControlsCanvas) drivingControlsCanvas->SetActive(false);
}

}  // namespace garage
