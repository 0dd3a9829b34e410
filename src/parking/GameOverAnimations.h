#pragma once
// GameOverAnimations: on the game-over panel; plays its exit animation. Depends on core and anim.

#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace parking {

class GameOverAnimations : public platform::Behaviour {
 public:
  platform::Ref<platform::anim::Animation> gameOverAnimationObj;

  // Plays "GameOverUIAnimationExit".
  void PlayGameOverExitAnimation();
};

}  // namespace parking
