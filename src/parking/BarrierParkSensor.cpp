#include "parking/BarrierParkSensor.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "state/ContentNames.h"

namespace parking {

const ParkBarrierClips* ParkBarrierClipsFor(std::string_view barrierName) {
  for (const ParkBarrierClips& row : kParkBarriers)
    if (row.barrier == barrierName) return &row;
  return nullptr;
}

const ParkBarrierClips* BarrierParkSensor::Row() const {
  return barrierParkAnimObj ? ParkBarrierClipsFor(barrierParkAnimObj->object().name()) : nullptr;
}

void BarrierParkSensor::OnTriggerEnter(platform::Collider& other) {
  if (!other.object().CompareTag(state::kPlayerCarTag)) return;
  if (const ParkBarrierClips* row = Row()) barrierParkAnimObj->Play(row->entry);
}

void BarrierParkSensor::OnTriggerExit(platform::Collider& other) {
  if (!other.object().CompareTag(state::kPlayerCarTag)) return;
  if (const ParkBarrierClips* row = Row()) barrierParkAnimObj->Play(row->exit);
}

}  // namespace parking
