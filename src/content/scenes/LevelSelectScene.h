#pragma once
// "LevelSelect": three level cards side by side — the parking city to roam freely, the practice
// district and the toy town — each with its picture, a line on what you do there and PLAY; BACK
// returns to the main menu and the balances show top right as on the menu. The city opens through
// the loading screen (LevelLoader), the two levels at once through GameManager.

namespace platform {
class SceneStages;
}

namespace content {

void BuildLevelSelect(platform::SceneStages& stages);

}  // namespace content
