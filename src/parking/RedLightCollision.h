#pragma once
// RedLightCollision: the red-light volume just past the stop line of a signalled approach. Every frame
// it reads whether the approach's traffic light is red (`ableToActivate`); while it is not, the volume
// stays switched off. The activation volume before the line switches it on when something enters it
// on red (ActivateRedLightCollider). Whatever then enters the switched-on volume has run the red: one
// hit on the car's CrashManager (the third ends the run) and 200 off the money balance, which may go
// below zero, with the red-light message on the HUD. Leaving switches the volume off again, so one
// entry costs one fine at most. Depends on core, physics (Collider), ui (Text), traffic (TrafficLight),
// CrashManager and state/Balances.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "state/AdCurrencyTextUpdated.h"

namespace parking {

class RedLightCollision : public platform::Behaviour {
 public:
  static constexpr std::int32_t kFine = 200;
  static constexpr double kFindCarDelaySeconds = 0.2;

  platform::Ref<platform::SceneObject> player;           // found by its tag
  platform::Ref<platform::SceneObject> trafficLightObj;  // carries the approach's TrafficLight
  platform::Ref<platform::ui::Text> crashText;
  platform::Ref<platform::Collider> thisCollider;  // this red-light volume
  bool ableToActivate = false;                     // the light is red now
  std::int32_t moneyAmount = 0;                    // the balance as last read
  platform::Ref<platform::SceneObject> redLightText;
  // The HUD's balances, shown again after a fine so the wallet says what the red light cost.
  platform::Ref<state::AdCurrencyTextUpdated> wallet;

  // 200 off the stored balance and the message shown.
  void RedLightCollided();
  // Hides the message; called by the event at the end of its clip.
  void OnDisableRedLightAnim();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  bool LightIsRed();
  void SwitchOff();
  bool warnedNoLight_ = false;
};

}  // namespace parking
