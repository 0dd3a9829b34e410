#pragma once
// The main menu scene: the wallet labels and the menu's wallet controls.

namespace platform {
class SceneStages;
}

namespace content {

void BuildMainMenu(platform::SceneStages& stages);

}  // namespace content
