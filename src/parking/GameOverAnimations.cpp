/*
 * Starts the exit clip on the panel's animation when called, or logs a warning when no animation
 * is set.
 */
#include "parking/GameOverAnimations.h"

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "state/ContentNames.h"

namespace parking {

void GameOverAnimations::PlayGameOverExitAnimation() {
  if (!gameOverAnimationObj) {
    log().Warn("game", "GameOverAnimations on '{}': no animation to play", object().name());
    return;
  }
  gameOverAnimationObj->Play(state::kGameOverExitClip);
}

}  // namespace parking
