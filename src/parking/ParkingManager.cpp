/*
 * Draws a random row of places and moves first the bay, then the route target, onto it. A draw
 * runs from Start and whenever another behaviour calls ParkAgainInstantiate, as RayScript does on
 * a completed park. The car is looked up a moment after Awake and serves only the play-again path.
 */
#include "parking/ParkingManager.h"

#include "parking/CrashManager.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "state/ContentNames.h"

namespace parking {

namespace {
constexpr double kFindCarDelaySeconds = 0.2;
}

void ParkingManager::Awake() {
  // A sequence ends with its owner, so the step may use `this`.
  StartSequence(platform::TimedSequence().WaitSeconds(kFindCarDelaySeconds).Then([this] {
    player = FindWithTag(state::kPlayerCarTag);
  }));
}

void ParkingManager::Start() { ParkAgainInstantiate(); }

void ParkingManager::ParkAgainInstantiate() {
  if (places.size() != static_cast<std::size_t>(kPlaceCount)) {
    log().Warn("game", "ParkingManager on '{}' holds {} places instead of {}; the bay stays where it is",
               object().name(), places.size(), kPlaceCount);
    return;
  }
  // Every call is an independent draw: the bay may come back to the place it just left.
  a = random().Range(1, kPlaceCount + 1);
  // The draw counts from 1 and the vector from 0: a draw of 1 reads places[0], a draw of
  // kPlaceCount the last row, which the size check above guarantees.
  const ParkingPlace& place = places[static_cast<std::size_t>(a - 1)];
  if (!parkingSpot) {
    log().Warn("game", "ParkingManager on '{}' has no parking spot to move", object().name());
    return;
  }
  parkingSpot->transform().SetPosition(place.bayWS);
  parkingSpot->transform().SetRotation(platform::Transform::FlatOnGround(place.heading, place.xAngle));
  // The bay has already moved here, so without a target only the route's end stays behind.
  if (!target) {
    log().Warn("game", "ParkingManager on '{}' has no route target to move", object().name());
    return;
  }
  target->transform().SetPosition(place.targetWS);
}

void ParkingManager::CrashForPrefab() {
  CrashManager* crash = player ? player->GetComponent<CrashManager>() : nullptr;
  if (crash == nullptr) {
    log().Warn("game", "play again: no CrashManager on the player's car");
    return;
  }
  crash->PlayAgainGameOver();
}

}  // namespace parking
