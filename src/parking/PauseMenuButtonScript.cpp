/*
 * Hands a press of the pause button to the GameManager, looked up afresh each time; without one it
 * only logs.
 */
#include "parking/PauseMenuButtonScript.h"

#include "parking/GameManager.h"
#include "platform/log/Log.h"

namespace parking {

void PauseMenuButtonScript::PauseMenuButton() {
  GameManager* manager = gameManager ? gameManager->GetComponent<GameManager>() : nullptr;
  if (manager == nullptr) {
    log().Warn("game", "pause button on '{}': no GameManager to pause", object().name());
    return;
  }
  manager->PauseMenu();
}

}  // namespace parking
