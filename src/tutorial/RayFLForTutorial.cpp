/*
 * Points the inherited handbrake button at the tutorial detector's own `b` field, not a copy, or
 * returns null with a warning when no detector is found.
 */
#include "tutorial/RayFLForTutorial.h"

#include "platform/log/Log.h"
#include "state/ContentNames.h"
#include "tutorial/RayFLTutorial.h"

namespace tutorial {

std::int32_t* RayFLForTutorial::HandbrakeToggle() {
  RayFLTutorial* detector = rayFL ? rayFL->GetComponent<RayFLTutorial>() : nullptr;
  if (detector == nullptr) {
    log().Warn("game", "handbrake button: no RayFLTutorial on \"{}\" yet", state::kRayFLName);
    return nullptr;
  }
  return &detector->b;
}

}  // namespace tutorial
