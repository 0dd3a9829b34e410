#pragma once
// The "SettingsMenu" scene: the settings controls on a card under the title, and BACK to the main menu.

namespace platform {
class SceneStages;
}

namespace content {

void BuildSettingsMenu(platform::SceneStages& stages);

}  // namespace content
