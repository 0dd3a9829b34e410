/*
 * Turns trigger events from the car's colliders into the detector's invokeRayFLint switch, which
 * RayScript reads every frame. The list inside_ remembers which colliders are in the volume, so
 * the switch goes to 0 only when the last one is gone.
 */
#include "parking/ParkingSpotForPrefab.h"

#include <algorithm>

#include "parking/RayScript.h"
#include "platform/log/Log.h"
#include "state/ContentNames.h"

namespace parking {

namespace {
constexpr double kFindCarDelaySeconds = 0.3;
}

void ParkingSpotForPrefab::Start() {
  // A sequence ends with its owner, so the step may use `this`.
  StartSequence(
      platform::TimedSequence().WaitSeconds(kFindCarDelaySeconds).Then([this] { rayFLObj = Find(state::kRayFLName); }));
}

void ParkingSpotForPrefab::OnTriggerEnter(platform::Collider& other) {
  if (!other.object().CompareTag(state::kPlayerCarTag)) return;
  // References that have gone empty are dropped here and on exit; a leftover one would keep the
  // list from emptying and the detector on.
  std::erase_if(inside_, [](const platform::Ref<platform::Collider>& c) { return !c; });
  if (std::find(inside_.begin(), inside_.end(), platform::Ref<platform::Collider>(other)) == inside_.end())
    inside_.emplace_back(other);
  SetDetector(1);
}

void ParkingSpotForPrefab::OnTriggerExit(platform::Collider& other) {
  if (!other.object().CompareTag(state::kPlayerCarTag)) return;
  const platform::Ref<platform::Collider> leaving(other);
  // With two car colliders inside, the first exit leaves one entry and the detector stays on; the
  // second empties the list and sends 0.
  std::erase_if(inside_, [&](const platform::Ref<platform::Collider>& c) { return !c || c == leaving; });
  if (inside_.empty()) SetDetector(0);
}

void ParkingSpotForPrefab::SetDetector(int value) {
  RayScript* detector = rayFLObj ? rayFLObj->GetComponent<RayScript>() : nullptr;
  if (detector == nullptr) {
    log().Warn("game", "parking bay '{}': the car came by, but there is no RayScript on \"{}\"", object().name(),
               state::kRayFLName);
    return;
  }
  detector->invokeRayFLint = value;
}

}  // namespace parking
