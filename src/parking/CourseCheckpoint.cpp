/*
 * Passes this gate's number to its course when a collider with the player's car tag enters;
 * without a course it only logs a warning.
 */
#include "parking/CourseCheckpoint.h"

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "state/ContentNames.h"

namespace parking {

void CourseCheckpoint::OnTriggerEnter(platform::Collider& other) {
  if (!other.object().CompareTag(state::kPlayerCarTag)) return;
  if (!course) {
    log().Warn("game", "checkpoint '{}' has no ParkingCourse to report to", object().name());
    return;
  }
  course->CheckpointReached(index);
}

}  // namespace parking
