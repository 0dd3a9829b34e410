/*
 * Checks the position of the player's car in LateUpdate and has ResetCarManager move it when it is
 * outside a rectangle in x and z or too low. A scan repeated once a second fills player_ and then
 * cancels itself; LateUpdate starts another when the reference is empty.
 */
#include "parking/CarRecovery.h"

#include <glm/vec3.hpp>

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "state/ContentNames.h"

namespace parking {

void CarRecovery::Start() {
  if (message) message->SetActive(false);
  LookForCar();
}

void CarRecovery::LookForCar() {
  // Until the car is there; then no more scans of the scene (again only if it is ever gone).
  InvokeRepeating(
      [this] {
        if (platform::SceneObject* car = FindWithTag(state::kPlayerCarTag)) {
          player_ = *car;
          CancelInvoke();
        }
      },
      0.0, 1.0);
}

void CarRecovery::LateUpdate() {
  if (messageLeft_ > 0.0f) {
    // Unscaled time lets the message run out even while the game's time scale is 0.
    messageLeft_ -= time().unscaledDeltaTime();
    if (messageLeft_ <= 0.0f && message) message->SetActive(false);
  }
  // IsInvoking prevents a new repeating scan from being added on each frame while one is still
  // searching.
  if (!player_ && !IsInvoking()) LookForCar();
  if (!player_ || !resetCar) return;
  const glm::vec3 at = player_->transform().position();
  // Phrased as a test for being inside, so a NaN coordinate, which fails every comparison, also
  // leads to a recovery.
  const bool inside = at.x >= areaMin.x && at.x <= areaMax.x && at.z >= areaMin.y && at.z <= areaMax.y;
  if (inside && at.y >= lowestY) return;

  log().Info("game", "the car left the city at ({:.0f}, {:.1f}, {:.0f}); putting it back on the road", at.x, at.y,
             at.z);
  resetCar->ResetCar();
  if (auto* body = player_->GetComponent<platform::physics::Rigidbody>()) {
    // Clears the speed the car left with, so it does not carry its fall or slide on from the new
    // place.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  ++recoveries_;
  if (message) {
    message->SetActive(true);
    // Another recovery while the message is showing starts its full time again.
    messageLeft_ = kMessageSeconds;
  }
}

}  // namespace parking
