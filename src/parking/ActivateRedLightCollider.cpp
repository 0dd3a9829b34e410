/*
 * Enables a red-light volume when a collider enters the trigger, provided the linked
 * RedLightCollision has ableToActivate set at that moment.
 */
#include "parking/ActivateRedLightCollider.h"

#include "parking/RedLightCollision.h"
#include "platform/log/Log.h"

namespace parking {

void ActivateRedLightCollider::OnTriggerEnter(platform::Collider& /*other*/) {
  const auto* redLight = redLightCollisionObj ? redLightCollisionObj->GetComponent<RedLightCollision>() : nullptr;
  if (redLight == nullptr || !redLightCollider) {
    log().Warn("game", "ActivateRedLightCollider on '{}': no red-light volume to switch on", object().name());
    return;
  }
  // Checked on entry only: a car already inside when the flag turns true does not enable the
  // volume.
  if (!redLight->ableToActivate) return;
  redLightCollider->SetEnabled(true);
  LogInfo("should enable");
}

}  // namespace parking
