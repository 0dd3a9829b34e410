#include "parking/ResetCarManager.h"

#include <glm/geometric.hpp>

#include "platform/log/Log.h"
#include "state/ContentNames.h"

namespace parking {

namespace {
constexpr double kFindCarDelaySeconds = 0.2;
constexpr float kFarAway = 1e10f;  // metres; farther than any safe point
}  // namespace

void ResetCarManager::Start() {
  // A sequence ends with its owner, so the step may use `this`.
  StartSequence(platform::TimedSequence().WaitSeconds(kFindCarDelaySeconds).Then([this] {
    player = FindWithTag(state::kPlayerCarTag);
  }));
}

void ResetCarManager::ResetCar() {
  if (!player) {
    log().Warn("game", "reset: no car to put back");
    return;
  }
  const glm::vec3 carWS = player->transform().position();
  float best = kFarAway;
  for (const auto& point : safePoints) {
    if (!point) continue;
    const float distance = glm::distance(carWS, point->transform().position());
    // Strictly smaller: of two points at the same distance the earlier one stays.
    if (distance < best) {
      best = distance;
      closestTransform = point;
    }
  }
  if (best == kFarAway) {
    log().Warn("game", "reset: the scene has no safe point; the car stays where it is");
    return;
  }
  // A dynamic body follows a Transform that is set: it moves there with its velocity untouched.
  player->transform().SetPositionAndRotation(closestTransform->transform().position(),
                                             closestTransform->transform().rotation());
}

}  // namespace parking
