#pragma once
// SpeedCameraScript: one speed camera, on its trigger volume across the carriageway. While the
// player's car (tagged "Player2") is inside, it tests the car's speed as its car controller reports
// it (km/h) every 0.01667 s of game time, and fines the first pass that is too fast: 300 above
// `speedLimit` (taken only from a balance of at least 300), 500 above 100 km/h, 700 above 150 km/h
// (these two may take the balance below zero). Edges are strict, so exactly 100 or 150 km/h falls in
// no tier. A fine flashes the full-screen flash image for 0.5 s, shows its ticket image for 2.5 s and
// plays the flash sound, and the wallet shows the new balance. One ticket per pass: leaving the volume re-arms the
// camera. Depends on core, physics (Collider), audio (AudioSource), vehicle (CarController) and state/Balances.

#include <cstdint>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "state/AdCurrencyTextUpdated.h"

namespace parking {

class SpeedCameraScript : public platform::Behaviour {
 public:
  static constexpr double kFirstTestSeconds = 1.0;
  static constexpr double kTestPeriodSeconds = 0.01667;
  static constexpr double kFlashSeconds = 0.5;
  static constexpr double kTicketSeconds = 2.5;
  static constexpr float kMiddleTierKmh = 100.0f;
  static constexpr float kTopTierKmh = 150.0f;
  static constexpr std::int32_t kLowFine = 300;
  static constexpr std::int32_t kMiddleFine = 500;
  static constexpr std::int32_t kTopFine = 700;

  std::int32_t speedLimit = 50;             // km/h; the lowest tier starts above it
  bool speedCameraSensorActivated = false;  // the car is inside the volume
  bool ticketGiven = false;                 // this pass has been fined
  std::int32_t moneyAmount = 0;             // the balance as last read
  platform::Ref<platform::audio::AudioSource> speedCameraFlashSoundEffect;
  platform::Ref<platform::SceneObject> player;  // found by its tag
  platform::Ref<platform::SceneObject> speedCameraFlashImage;
  platform::Ref<platform::SceneObject> speedTicket300;
  platform::Ref<platform::SceneObject> speedTicket500;
  platform::Ref<platform::SceneObject> speedTicket700;
  // The HUD's balances, shown again after a fine so the wallet says what the ticket cost.
  platform::Ref<state::AdCurrencyTextUpdated> wallet;

  // The fine test; runs repeatedly while the camera lives.
  void SpeedTicket();

 protected:
  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  void Fine(std::int32_t amount, bool onlyWhenAffordable, const platform::Ref<platform::SceneObject>& ticket);
  void HideImages();
};

}  // namespace parking
