#include "parking/BarrierParkSensor.h"

#include <algorithm>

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
  if (const ParkBarrierClips* row = Row()) Turn(row->exit, row->entry);
}

void BarrierParkSensor::OnTriggerExit(platform::Collider& other) {
  if (!other.object().CompareTag(state::kPlayerCarTag)) return;
  if (const ParkBarrierClips* row = Row()) Turn(row->entry, row->exit);
}

void BarrierParkSensor::Turn(std::string_view from, std::string_view to) {
  platform::anim::Animation& animation = *barrierParkAnimObj;
  // The share of the way `from` had gone, when it is still under way.
  float done = 1.0f;
  if (animation.IsPlaying(from))
    if (const platform::anim::AnimationClip* clip = animation.Clip(from); clip != nullptr && clip->length > 0.0f)
      done = std::clamp(animation.Time(from) / clip->length, 0.0f, 1.0f);
  if (!animation.Play(to)) return;
  // The two clips move the boom the same way back and forth: a boom caught halfway turns back from
  // where it is instead of jumping to the end of the other clip first.
  if (const platform::anim::AnimationClip* clip = animation.Clip(to); done < 1.0f && clip != nullptr)
    animation.SetTime(to, (1.0f - done) * clip->length);
}

}  // namespace parking
