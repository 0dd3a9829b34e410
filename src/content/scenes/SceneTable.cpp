#include "content/scenes/SceneTable.h"

#include "content/scenes/MainMenuScene.h"
#include "platform/core/SceneManager.h"

namespace content {

void RegisterScenes(platform::SceneManager& scenes) {
  scenes.Register({kMainMenuName, kMainMenuIndex, BuildMainMenu});
}

}  // namespace content
