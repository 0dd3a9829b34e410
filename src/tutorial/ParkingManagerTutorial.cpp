/*
 * Places the tutorial's bay and route target on start, and finds the player's car by tag shortly
 * after waking so that a play-again press can reach its CrashManager.
 */
#include "tutorial/ParkingManagerTutorial.h"

#include "parking/CrashManager.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "state/ContentNames.h"

namespace tutorial {

namespace {
constexpr double kFindCarDelaySeconds = 0.2;
}

void ParkingManagerTutorial::Awake() {
  // A sequence ends with its owner, so the step may use `this`.
  StartSequence(platform::TimedSequence().WaitSeconds(kFindCarDelaySeconds).Then([this] {
    // CrashForPrefab depends on this reference; a press before the delay has passed may only log a
    // warning.
    player = FindWithTag(state::kPlayerCarTag);
  }));
}

void ParkingManagerTutorial::Start() {
  if (!parkingSpot) {
    log().Warn("game", "ParkingManagerTutorial on '{}' has no parking spot to place", object().name());
  } else {
    parkingSpot->transform().SetPosition(kBayWS);
    // The Z angle of 2108 degrees is five full turns plus 308.
    parkingSpot->transform().SetEulerAngles(kBayEulerDegrees);
  }
  // Checked apart from the bay, so a missing bay does not stop the target from being placed.
  if (!target) {
    log().Warn("game", "ParkingManagerTutorial on '{}' has no route target to place", object().name());
    return;
  }
  target->transform().SetPosition(kTargetWS);
}

void ParkingManagerTutorial::CrashForPrefab() {
  parking::CrashManager* crash = player ? player->GetComponent<parking::CrashManager>() : nullptr;
  if (crash == nullptr) {
    log().Warn("game", "play again: no CrashManager on the player's car");
    return;
  }
  crash->PlayAgainGameOver();
}

}  // namespace tutorial
