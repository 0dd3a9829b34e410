#include "content/scenes/SceneTable.h"

#include "content/scenes/MainMenuScene.h"
#include "content/scenes/DrivingTestScene.h"
#include "content/scenes/ParkingCityScene.h"
#include "platform/core/SceneManager.h"

namespace content {

void RegisterScenes(platform::SceneManager& scenes) {
  scenes.Register({kMainMenuName, kMainMenuIndex, BuildMainMenu});
  scenes.Register({kParkingCityName, kParkingCityIndex, BuildParkingCity});
  scenes.Register({kTestTrackName, kTestTrackIndex, BuildDrivingTest});
}

}  // namespace content
