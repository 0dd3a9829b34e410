#include "content/scenes/SceneTable.h"

#include "content/scenes/MainMenuScene.h"
#include "content/scenes/DrivingTestScene.h"
#include "content/scenes/ParkingCityScene.h"

namespace content {

const std::vector<platform::SceneEntry>& SceneTable() {
  static const std::vector<platform::SceneEntry> table = {
      {kMainMenuName, kMainMenuIndex, BuildMainMenu},
      {kParkingCityName, kParkingCityIndex, BuildParkingCity},
      {kTestTrackName, kTestTrackIndex, BuildDrivingTest},
  };
  return table;
}

void RegisterScenes(platform::SceneManager& scenes) {
  for (const platform::SceneEntry& entry : SceneTable()) scenes.Register(entry);
}

}  // namespace content
