#include "parking/GameOverAnimations.h"

#include "state/ContentNames.h"
#include "platform/log/Log.h"
#include "platform/core/SceneObject.h"

namespace parking {

void GameOverAnimations::PlayGameOverExitAnimation() {
  if (!gameOverAnimationObj) {
    log().Warn("game", "GameOverAnimations on '{}': no animation to play", object().name());
    return;
  }
  gameOverAnimationObj->Play(state::kGameOverExitClip);
}

}  // namespace parking
