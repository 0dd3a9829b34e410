#include "parking/GameOverAnimations.h"

#include "parking/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace parking {

void GameOverAnimations::PlayGameOverExitAnimation() {
  if (!gameOverAnimationObj) {
    log().Warn("game", "GameOverAnimations on '{}': no animation to play", object().name());
    return;
  }
  gameOverAnimationObj->Play(kGameOverExitClip);
}

}  // namespace parking
