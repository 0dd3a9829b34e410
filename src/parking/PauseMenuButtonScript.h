#pragma once
// PauseMenuButtonScript: the HUD's pause button, forwarding to the scene's GameManager. Depends on
// core and GameManager.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace parking {

class PauseMenuButtonScript : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> gameManager;  // carries GameManager

  // GameManager::PauseMenu.
  void PauseMenuButton();
};

}  // namespace parking
