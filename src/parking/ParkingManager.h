#pragma once
// ParkingManager: the one parking bay of a driving scene. At the start of a drive and after every
// finished or failed task it draws a place 1..100 and moves the bay and the route target there; the
// same two objects are moved each time. Also forwards the game-over panel's play-again button to the
// car's CrashManager. Depends on core, ParkingPlace.

#include <cstdint>
#include <vector>

#include "parking/ParkingPlace.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "state/Families.h"

namespace parking {

class ParkingManager : public platform::Behaviour {
 public:
  static constexpr int kPlaceCount = state::kPlaceCount;

  platform::Ref<platform::SceneObject> parkingSpot;  // the bay
  platform::Ref<platform::SceneObject> target;       // the route target
  platform::Ref<platform::SceneObject> player;       // the car, found by its tag
  std::int32_t a = 0;                                // the place drawn for the current task, 1..100
  // The places, authored with the scene: place n at index n - 1. Anything but kPlaceCount rows is a
  // broken scene, and the bay then stays where it is.
  std::vector<ParkingPlace> places;

  // Draws a place and moves the bay and the route target to it.
  void ParkAgainInstantiate();
  // Play again after a game over: CrashManager::PlayAgainGameOver on the car.
  void CrashForPrefab();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace parking
