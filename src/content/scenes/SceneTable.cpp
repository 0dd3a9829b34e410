#include "content/scenes/SceneTable.h"

#include "content/scenes/MainMenuScene.h"
#include "content/scenes/DrivingTestScene.h"
#include "platform/core/SceneManager.h"

namespace content {

void RegisterScenes(platform::SceneManager& scenes) {
  scenes.Register({kMainMenuName, kMainMenuIndex, BuildMainMenu});
  // Until the city is built, the parking city's place holds the test drive.
  scenes.Register({kParkingCityName, kParkingCityIndex, BuildDrivingTest});
}

}  // namespace content
