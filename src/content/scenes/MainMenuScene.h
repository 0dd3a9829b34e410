#pragma once
// The main menu scene: the animated buttons to the game's scenes, the settings and about panels, the
// links to the maker's pages, the wallet, the free bonus, and the first-start, rating and bonus
// pop-ups.

namespace platform {
class SceneStages;
}

namespace content {

void BuildMainMenu(platform::SceneStages& stages);
// The same with the developers' controls: ask the first-start question and the rating again.
void BuildMainMenuWithDebugControls(platform::SceneStages& stages);

}  // namespace content
