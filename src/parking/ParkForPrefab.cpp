/*
 * Passes a request for a new bay on to the ParkingManager, whose object is looked up by name in
 * Awake; if it is absent, the request is logged and dropped.
 */
#include "parking/ParkForPrefab.h"

#include "parking/ParkingManager.h"
#include "platform/log/Log.h"
#include "state/ContentNames.h"

namespace parking {

void ParkForPrefab::Awake() { parkingManager = Find(state::kParkingManagerName); }

void ParkForPrefab::parkForPrefab() {
  ParkingManager* manager = parkingManager ? parkingManager->GetComponent<ParkingManager>() : nullptr;
  if (manager == nullptr) {
    log().Warn("game", "ParkForPrefab on '{}': no ParkingManager on \"{}\"", object().name(),
               state::kParkingManagerName);
    return;
  }
  manager->ParkAgainInstantiate();
}

}  // namespace parking
