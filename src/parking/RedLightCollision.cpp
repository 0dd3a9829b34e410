/*
 * Charges the player for entering the volume of a red light. An entry adds a hit to the car's
 * CrashManager and has it check the count, then takes kFine from the saved money and shows the
 * red-light text. Update reads the light every frame and switches the collider off whenever it is
 * not red; the code here only switches it off, never on.
 */
#include "parking/RedLightCollision.h"

#include <string>

#include "parking/CrashManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/traffic/TrafficLight.h"
#include "state/Balances.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace parking {

void RedLightCollision::Awake() {
  // A sequence ends with its owner, so the step may use `this`.
  StartSequence(platform::TimedSequence().WaitSeconds(kFindCarDelaySeconds).Then([this] {
    player = FindWithTag(state::kPlayerCarTag);
  }));
}

void RedLightCollision::Start() {
  moneyAmount = prefs().GetInt(state::keys::MoneyAmount);
  if (redLightText) redLightText->SetActive(false);
}

void RedLightCollision::Update() {
  ableToActivate = LightIsRed();
  if (!ableToActivate) SwitchOff();
}

bool RedLightCollision::LightIsRed() {
  const auto* light = trafficLightObj ? trafficLightObj->GetComponent<platform::traffic::TrafficLight>() : nullptr;
  if (light != nullptr) return light->isRedPhase();
  // Without its light the approach is never red: nobody is fined for a signal that is not there.
  if (!warnedNoLight_)
    log().Warn("game", "RedLightCollision on '{}': no traffic light to read; the volume stays off", object().name());
  // LightIsRed runs every frame, so this flag limits the warning to one per object.
  warnedNoLight_ = true;
  return false;
}

void RedLightCollision::SwitchOff() {
  // Update comes here on every frame that is not red; the enabled check keeps it from disabling
  // the collider again each time.
  if (thisCollider && thisCollider->enabled()) thisCollider->SetEnabled(false);
}

void RedLightCollision::OnTriggerEnter(platform::Collider& /*other*/) {
  auto* crashes = player ? player->GetComponent<CrashManager>() : nullptr;
  // Returning here skips both the hit and the fine.
  if (crashes != nullptr && crashes->hitsExcused) {
    log().Warn("game", "RedLightCollision on '{}': crossed on the shown drive; not counted", object().name());
    return;
  }
  if (crashes != nullptr) {
    ++crashes->crashInt;
    ++crashes->hitsCounted;
    if (crashText) crashText->text = CrashManager::CounterText(crashes->crashInt);
  } else {
    log().Warn("game", "RedLightCollision on '{}': no car with a CrashManager; the red light counts no hit",
               object().name());
  }
  LogInfo("redlightbaaaa");
  // Runs after the increment, so the check sees this hit included. Without a CrashManager the hit
  // is skipped, but the fine below is still taken.
  if (crashes != nullptr) crashes->CrashCheck();
  RedLightCollided();
}

void RedLightCollision::OnTriggerExit(platform::Collider& /*other*/) {
  // Leaving closes the volume even if the light is still red, so driving back in is not charged
  // while the collider stays off.
  SwitchOff();
  LogInfo("GHGHJJF");
}

void RedLightCollision::RedLightCollided() {
  moneyAmount = prefs().GetInt(state::keys::MoneyAmount);
  // Unguarded: a red light may take the balance below zero.
  state::AddToBalance(prefs(), state::keys::MoneyAmount, -static_cast<std::int64_t>(kFine));
  // Called after the balance is stored, so that the display can pick up the fined amount.
  if (wallet) wallet->UpdateCurrencyTextBoth();
  LogInfo("Red Light -" + std::to_string(kFine));
  if (redLightText) redLightText->SetActive(true);
}

void RedLightCollision::OnDisableRedLightAnim() {
  // The text shown by a fine stays up until this is called.
  if (redLightText) redLightText->SetActive(false);
}

}  // namespace parking
