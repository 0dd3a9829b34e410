/*
 * Connects button presses to the advertisement service, and the service's answer to the player's
 * balances. Start registers this object and initialises the service; a Play method requests a
 * video, and its result comes back through OnAdFinish, which rewards by placement. Without a
 * service, service_ stays null and requests quietly do nothing. The placement strings serve both
 * to show a video and to recognise it afterwards, so they must not change while one is running.
 */
#include "menus/AdManager.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/Balances.h"
#include "state/SavedKeys.h"

namespace menus {

using platform::services::ShowResult;

void AdManager::Start() {
  service_ = platform::services::AdServiceOf(engine());
  if (service_ == nullptr) {
    log().Warn("game", "AdManager: no advertisement service; no rewarded videos");
    return;
  }
  // Registering comes before initialising, so a callback made during Initialize already reaches
  // this object.
  service_->AddListener(*this);
  InitializeAdvertisement();
}

void AdManager::OnDestroy() {
  // The service outlives the scene; it must not call a manager that is gone. It is looked up again
  // in case the engine swapped it meanwhile.
  if (service_ != nullptr && service_ == platform::services::AdServiceOf(engine())) service_->RemoveListener(*this);
  service_ = nullptr;
}

void AdManager::InitializeAdvertisement() {
  if (service_ == nullptr) return;
  service_->Initialize(isTargetPlayStore ? playStoreID : appStoreID, isTestAd);
}

// A press while no video is ready is dropped without a message, not queued.
void AdManager::ShowIfReady(const std::string& placement) {
  if (service_ != nullptr && service_->IsReady(placement)) service_->Show(placement);
}

void AdManager::PlayRewardedVideoAd() { ShowIfReady(rewardedVideoAd); }
void AdManager::PlayRewardedVideoAdTestDrive() { ShowIfReady(rewardedVideoTestDrive); }
void AdManager::PlayRewardedVideoAdDoubleUP() { ShowIfReady(rewardedVideoDoubleUP); }

void AdManager::PayBonus(platform::Ref<platform::SceneObject>& panel, std::string_view panelName, std::int64_t money,
                         std::int64_t rubies) {
  // The player watched the video: a missing panel is a scene fault, logged, and the bonus is paid.
  if (panel)
    panel->SetActive(true);
  else
    log().Warn("game", "AdManager: {} is not set; the bonus is paid without its panel", panelName);
  // Both fields are read before the bonus is added, so they hold the earlier balances: with 10000
  // money saved and a bonus of 3500, moneyAmount becomes 10000.
  moneyAmount = prefs().GetInt(state::keys::MoneyAmount);
  rubiesAmount = prefs().GetInt(state::keys::RubiesAmount);
  state::AddToBalances(prefs(), money, rubies);
}

void AdManager::OnAdFinish(std::string_view placement, ShowResult result) {
  if (result != ShowResult::Finished) return;
  bool known = false;
  // The three tests are independent, not a chain: placements set to the same string would each
  // give their reward.
  if (placement == rewardedVideoAd) {
    known = true;
    LogInfo("rewardedvideoad");
    PayBonus(watchedAdBonusUI, "watchedAdBonusUI", 3500, 1);
  }
  if (placement == rewardedVideoTestDrive) {
    known = true;
    LogInfo("rewardedVideoTestDrive");
    if (testDriveButton)
      testDriveButton();
    else
      log().Warn("game", "AdManager: no test-drive manager hooked up; the video is not counted");
  }
  if (placement == rewardedVideoDoubleUP) {
    known = true;
    LogInfo("rewardedVideoDoubleUP");
    PayBonus(adBonusUI, "adBonusUI", 5000, 1);
  }
  if (!known) log().Info("game", "AdManager: finished video of unknown placement \"{}\" pays nothing", placement);
}

}  // namespace menus
