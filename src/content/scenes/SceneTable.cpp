#include "content/scenes/SceneTable.h"

#include <memory>
#include <utility>

#include "content/city/CityLayout.h"
#include "content/scenes/DrivingTestScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/ParkingCityScene.h"
#include "content/ui/GamePictures.h"
#include "content/ui/SpeedometerDial.h"
#include "platform/core/Scene.h"
#include "state/ContentNames.h"

namespace content {

namespace {

// The table; with `keptCity` every load of the parking city shares the city laid out by the first
// (a retry only creates objects), without it each load lays out its own.
std::vector<platform::SceneEntry> Table(const std::shared_ptr<city::CitySlot>& keptCity, const SceneOptions& options) {
  auto parkingCity = [keptCity, view = options.view, minimap = options.minimap](platform::SceneStages& stages) {
    auto slot = keptCity != nullptr ? keptCity : std::make_shared<city::CitySlot>();
    BuildParkingCity(stages, slot);
    if (view) stages.Add([slot, view](platform::Scene& scene) { HoldCityView(scene, slot->city(), *view); });
    if (!minimap)
      stages.Add([](platform::Scene& scene) {
        for (std::string_view name : {state::kMinimapCameraName, std::string_view("MinimapFrame")})
          if (platform::SceneObject* o = scene.Find(name)) o->SetActive(false);
      });
  };
  return {
      {std::string(state::kMainMenuScene), state::kMainMenuIndex, BuildMainMenu},
      {std::string(state::kParkingCityScene), state::kParkingCityIndex, parkingCity},
      {std::string(state::kTestTrackScene), state::kTestTrackIndex, BuildDrivingTest},
  };
}

}  // namespace

const std::vector<platform::SceneEntry>& SceneTable() {
  static const std::vector<platform::SceneEntry> table = Table(nullptr, {});
  return table;
}

void RegisterScenes(platform::SceneManager& scenes, const SceneOptions& options) {
  for (platform::SceneEntry& entry : Table(std::make_shared<city::CitySlot>(), options))
    scenes.Register(std::move(entry));
}

std::future<void> RegisterScenes(platform::SceneManager& scenes, std::string_view firstScene,
                                 const SceneOptions& options) {
  auto keptCity = std::make_shared<city::CitySlot>();
  if (firstScene == state::kParkingCityScene) keptCity->BuildAhead();
  // The speedometer's face is the largest picture: painted beside the others, not after them.
  auto dial = std::async(std::launch::async, [] {
    ui::SpeedometerFace();
    ui::SpeedometerNeedle();
    ui::SpeedometerHub();
  });
  auto pictures = std::async(std::launch::async, [dial = std::move(dial)]() mutable {
    ui::PaintAllPictures();
    dial.wait();
  });
  for (platform::SceneEntry& entry : Table(keptCity, options)) scenes.Register(std::move(entry));
  return pictures;
}

}  // namespace content
