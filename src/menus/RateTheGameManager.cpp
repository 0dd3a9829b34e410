/*
 * Decides at start whether to show a rating pop-up and handles its answers. Start reads the saved
 * flags and draws a number; the yes handler pays the reward if the saved hasRated flag is not yet
 * set, and opens the store page; the no path plays an exit clip before hiding the pop-up.
 */
#include "menus/RateTheGameManager.h"

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Links.h"
#include "state/Balances.h"
#include "state/SavedKeys.h"

namespace menus {

void RateTheGameManager::Start() {
  hasRated = prefs().GetInt(state::keys::hasRated);
  isTutorialPopUpShown = prefs().GetInt(state::keys::isTutorialPopUpShown);
  if (isTutorialPopUpShown != 1 || hasRated != 0) return;
  // Draws 1 to 9, since the upper bound is exclusive; only a 1 shows the pop-up.
  chanceToShowRateTheGamePopUp = random().Range(1, 10);
  if (chanceToShowRateTheGamePopUp != 1) return;
  if (rateTheGamePopUp)
    rateTheGamePopUp->SetActive(true);
  else
    log().Warn("game", "RateTheGameManager: rateTheGamePopUp is not set");
}

void RateTheGameManager::YesRateTheGameButton() {
  if (rateTheGamePopUp) rateTheGamePopUp->SetActive(false);
  // A second press before the pop-up has gone (or a stale pop-up) must not pay again.
  if (prefs().GetInt(state::keys::hasRated) == 1) {
    log().Info("game", "RateTheGameManager: already rated; nothing more is paid");
  } else {
    // These fields receive the balances from before the reward is added.
    moneyAmount = prefs().GetInt(state::keys::MoneyAmount);
    rubiesAmount = prefs().GetInt(state::keys::RubiesAmount);
    // The flag and the reward are written in one transaction, so they are committed together.
    platform::PrefStore::Transaction change(prefs());
    prefs().SetInt(state::keys::hasRated, 1);
    state::AddToBalances(prefs(), 5000, 5);
    change.Commit();
  }
  hasRated = 1;
  const std::string_view url = platform::services::StorePageUrl();
  if (openUrl)
    openUrl(url);
  else
    platform::services::OpenUrl(log(), url);
}

void RateTheGameManager::NoRateTheGameButton() {
  if (rateTheGamePopUp) rateTheGamePopUp->SetActive(false);
}

void RateTheGameManager::SetRateTheGameIntFalse() {
  prefs().SetInt(state::keys::hasRated, 0);
  hasRated = 0;
}

void RateTheGameManager::PlayRateTheGamePopUpExitAnim() {
  if (rateTheGamePopUpAnimObj)
    rateTheGamePopUpAnimObj->Play(kExitClip);
  else
    log().Warn("game", "RateTheGameManager: rateTheGamePopUpAnimObj is not set");
  // The wait runs even when the animation is not set, so the pop-up still gets hidden.
  StartSequence(platform::TimedSequence().WaitSeconds(1.0).Then([this] { NoRateTheGameButton(); }));
}

}  // namespace menus
