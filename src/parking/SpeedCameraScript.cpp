/*
 * Fines the player's car at most once per pass through a trigger volume when it drives too fast.
 * Entering only raises a flag; a repeating timer set up in Start runs SpeedTicket, which reads the
 * car's speed while that flag is up and picks a tier for Fine. Fine changes the stored balance,
 * shows the flash and the ticket, and starts timers that hide them again.
 */
#include "parking/SpeedCameraScript.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/vehicle/CarController.h"
#include "state/Balances.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace parking {

namespace {
constexpr double kFindCarDelaySeconds = 0.2;

void Show(const platform::Ref<platform::SceneObject>& image, bool shown) {
  if (image) image->SetActive(shown);
}
}  // namespace

void SpeedCameraScript::Start() {
  moneyAmount = prefs().GetInt(state::keys::MoneyAmount);
  // A sequence ends with its owner, so the step may use `this`.
  StartSequence(platform::TimedSequence().WaitSeconds(kFindCarDelaySeconds).Then([this] {
    player = FindWithTag(state::kPlayerCarTag);
  }));
  ticketGiven = false;
  HideImages();
  if (speedCameraFlashSoundEffect) speedCameraFlashSoundEffect->Stop();
  // Speed is polled rather than taken at entry, so a car that speeds up inside the volume is still
  // caught.
  InvokeRepeating([this] { SpeedTicket(); }, kFirstTestSeconds, kTestPeriodSeconds);
}

void SpeedCameraScript::OnTriggerEnter(platform::Collider& other) {
  if (other.object().CompareTag(state::kPlayerCarTag)) speedCameraSensorActivated = true;
}

void SpeedCameraScript::OnTriggerExit(platform::Collider& other) {
  if (!other.object().CompareTag(state::kPlayerCarTag)) return;
  speedCameraSensorActivated = false;
  // Leaving rearms the camera, so the next entry can be fined again.
  ticketGiven = false;
  HideImages();
  if (speedCameraFlashSoundEffect) speedCameraFlashSoundEffect->Stop();
}

void SpeedCameraScript::SpeedTicket() {
  if (!speedCameraSensorActivated || ticketGiven) return;
  // The car left the scene (a new car is spawned, a scene change): nothing to measure this run.
  const auto* controller = player ? player->GetComponent<platform::vehicle::CarController>() : nullptr;
  // ticketGiven stays false here, so a later test tries again once a car is there.
  if (controller == nullptr) return;
  const float v = controller->speed;
  const auto limit = static_cast<float>(speedLimit);
  // Strictly above: with a limit of 50, a speed of exactly 50 is not in this tier.
  if (v > limit && v < kMiddleTierKmh)
    Fine(kLowFine, true, speedTicket300);
  else if (v > kMiddleTierKmh && v < kTopTierKmh)
    Fine(kMiddleFine, false, speedTicket500);
  else if (v > kTopTierKmh)
    Fine(kTopFine, false, speedTicket700);
}

void SpeedCameraScript::Fine(std::int32_t amount, bool onlyWhenAffordable,
                             const platform::Ref<platform::SceneObject>& ticket) {
  // Read afresh, since the balance may have changed after Start; this holds the amount before the
  // fine.
  moneyAmount = prefs().GetInt(state::keys::MoneyAmount);
  // Keeps the following periodic tests from fining the same pass again.
  ticketGiven = true;
  // The lowest tier leaves a balance under its fine alone; the others may take it below zero.
  if (onlyWhenAffordable)
    state::SpendIfAffordable(prefs(), state::keys::MoneyAmount, amount);
  else
    state::AddToBalance(prefs(), state::keys::MoneyAmount, -static_cast<std::int64_t>(amount));
  // Comes after the balance change, so the amounts shown can include the fine.
  if (wallet) wallet->UpdateCurrencyTextBoth();
  Show(speedCameraFlashImage, true);
  Show(ticket, true);
  if (speedCameraFlashSoundEffect) speedCameraFlashSoundEffect->Play();
  LogInfo("Speed Ticket -" + std::to_string(amount));
  StartSequence(
      platform::TimedSequence().WaitSeconds(kFlashSeconds).Then([this] { Show(speedCameraFlashImage, false); }));
  // Hiding all three saves remembering which ticket was shown; hiding one that an exit already hid
  // changes nothing.
  StartSequence(platform::TimedSequence().WaitSeconds(kTicketSeconds).Then([this] {
    Show(speedTicket300, false);
    Show(speedTicket500, false);
    Show(speedTicket700, false);
  }));
}

void SpeedCameraScript::HideImages() {
  Show(speedCameraFlashImage, false);
  Show(speedTicket300, false);
  Show(speedTicket500, false);
  Show(speedTicket700, false);
}

}  // namespace parking
