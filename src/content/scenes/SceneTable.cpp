#include "content/scenes/SceneTable.h"

#include "content/scenes/MainMenuScene.h"
#include "content/scenes/DrivingTestScene.h"
#include "content/scenes/ParkingCityScene.h"
#include "state/ContentNames.h"

namespace content {

const std::vector<platform::SceneEntry>& SceneTable() {
  static const std::vector<platform::SceneEntry> table = {
      {std::string(state::kMainMenuScene), state::kMainMenuIndex, BuildMainMenu},
      {std::string(state::kParkingCityScene), state::kParkingCityIndex, BuildParkingCity},
      {std::string(state::kTestTrackScene), state::kTestTrackIndex, BuildDrivingTest},
  };
  return table;
}

void RegisterScenes(platform::SceneManager& scenes) {
  for (const platform::SceneEntry& entry : SceneTable()) scenes.Register(entry);
}

}  // namespace content
