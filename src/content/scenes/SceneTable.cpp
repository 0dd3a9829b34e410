#include "content/scenes/SceneTable.h"

#include <memory>
#include <utility>

#include "content/city/CityLayout.h"
#include "content/scenes/DrivingTestScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/ParkingCityScene.h"
#include "content/ui/GamePictures.h"
#include "state/ContentNames.h"

namespace content {

namespace {

// The table; with `keptCity` every load of the parking city shares the city laid out by the first
// (a retry only creates objects), without it each load lays out its own.
std::vector<platform::SceneEntry> Table(const std::shared_ptr<city::CitySlot>& keptCity) {
  auto parkingCity = [keptCity](platform::SceneStages& stages) {
    if (keptCity != nullptr) {
      BuildParkingCity(stages, keptCity);
    } else {
      BuildParkingCity(stages);
    }
  };
  return {
      {std::string(state::kMainMenuScene), state::kMainMenuIndex, BuildMainMenu},
      {std::string(state::kParkingCityScene), state::kParkingCityIndex, parkingCity},
      {std::string(state::kTestTrackScene), state::kTestTrackIndex, BuildDrivingTest},
  };
}

}  // namespace

const std::vector<platform::SceneEntry>& SceneTable() {
  static const std::vector<platform::SceneEntry> table = Table(nullptr);
  return table;
}

void RegisterScenes(platform::SceneManager& scenes) {
  for (platform::SceneEntry& entry : Table(std::make_shared<city::CitySlot>())) scenes.Register(std::move(entry));
}

std::future<void> RegisterScenes(platform::SceneManager& scenes, std::string_view firstScene) {
  auto keptCity = std::make_shared<city::CitySlot>();
  if (firstScene == state::kParkingCityScene) keptCity->BuildAhead();
  auto pictures = std::async(std::launch::async, ui::PaintAllPictures);
  for (platform::SceneEntry& entry : Table(keptCity)) scenes.Register(std::move(entry));
  return pictures;
}

}  // namespace content
