#include "content/scenes/SceneTable.h"

#include <memory>
#include <optional>
#include <utility>

#include "content/city/CityLayout.h"
#include "content/pictures/LoadingPictures.h"
#include "content/scenes/CarSelectorScene.h"
#include "content/scenes/CarShopScene.h"
#include "content/scenes/DrivingEnvironment.h"
#include "content/scenes/DrivingTestScene.h"
#include "content/scenes/LevelSelectScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/ParkingCityScene.h"
#include "content/scenes/PracticeDistrictScene.h"
#include "content/scenes/ReplayTheatreScene.h"
#include "content/scenes/SettingsMenuScene.h"
#include "content/scenes/ToyTownScene.h"
#include "content/scenes/TutorialScene.h"
#include "content/ui/AdPictures.h"
#include "content/ui/GamePictures.h"
#include "content/ui/RedLightMessage.h"
#include "content/ui/SpeedometerDial.h"
#include "content/ui/SteeringWheelPictures.h"
#include "content/ui/WheelIndicatorPanel.h"
#include "customize/SteeringWheelChange.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/CarController.h"
#include "state/ContentNames.h"

namespace content {

namespace {

// Dusk and the held low beam of a driving scene, once it is built.
void AddLightingStages(platform::SceneStages& stages, const SceneOptions& options) {
  if (options.dusk) stages.Add([](platform::Scene& scene) { MakeDusk(scene); });
  if (options.headlights)
    stages.Add([](platform::Scene& scene) {
      // The car is spawned a moment after the scene starts, and the game's own light switch may turn
      // the beam off: look for it and hold the beam on four times a second.
      auto& holder = scene.CreateObject("HeadlightsHeldOn").AddComponent<platform::Behaviour>();
      holder.InvokeRepeating(
          [&scene] {
            if (platform::SceneObject* car = scene.engine().FindWithTag(state::kPlayerCarTag))
              if (auto* controller = car->GetComponent<platform::vehicle::CarController>())
                controller->lowBeamHeadlightsOn = true;
          },
          0.0, 0.25);
    });
}

// The table; with `keptCity` every load of the parking city shares the city laid out by the first
// (a retry only creates objects), without it each load lays out its own.
std::vector<platform::SceneEntry> Table(const std::shared_ptr<city::CitySlot>& keptCity, const SceneOptions& options) {
  auto parkingCity = [keptCity, options](platform::SceneStages& stages) {
    const std::optional<CityView> view = options.view;
    auto slot = keptCity != nullptr ? keptCity : std::make_shared<city::CitySlot>();
    BuildParkingCity(stages, slot, options.traffic);
    if (view) stages.Add([slot, view](platform::Scene& scene) { HoldCityView(scene, slot->city(), *view); });
    if (!options.minimap)
      stages.Add([](platform::Scene& scene) {
        for (std::string_view name : {state::kMinimapCameraName, std::string_view("MinimapFrame")})
          if (platform::SceneObject* o = scene.Find(name)) o->SetActive(false);
      });
    AddLightingStages(stages, options);
  };
  auto testTrack = [options](platform::SceneStages& stages) {
    BuildDrivingTest(stages);
    AddLightingStages(stages, options);
  };
  // The two small driving levels, lit like the other driving scenes.
  auto levelStages = [options](void (*build)(platform::SceneStages&)) {
    return [build, options](platform::SceneStages& stages) {
      build(stages);
      AddLightingStages(stages, options);
    };
  };
  return {
      {std::string(state::kMainMenuScene), state::kMainMenuIndex,
       options.debugControls ? BuildMainMenuWithDebugControls : BuildMainMenu},
      {std::string(state::kCarSelectorScene), state::kCarSelectorIndex,
       [debug = options.debugControls](platform::SceneStages& stages) { BuildCarSelector(stages, debug); }},
      {std::string(state::kLevelSelectScene), state::kLevelSelectIndex, BuildLevelSelect},
      {std::string(state::kSettingsMenuScene), state::kSettingsMenuIndex, BuildSettingsMenu},
      {std::string(state::kLevel1Scene), state::kLevel1Index, levelStages(BuildPracticeDistrict)},
      {std::string(state::kLevel2Scene), state::kLevel2Index, levelStages(BuildToyTown)},
      {std::string(state::kParkingCityScene), state::kParkingCityIndex, parkingCity},
      {std::string(state::kCarShopScene), state::kCarShopIndex,
       [debug = options.debugControls](platform::SceneStages& stages) { BuildCarShop(stages, debug); }},
      {std::string(state::kTutorialScene), state::kTutorialIndex,
       [keptCity](platform::SceneStages& stages) {
         BuildTutorial(stages, keptCity != nullptr ? keptCity : std::make_shared<city::CitySlot>());
       }},
      {std::string(kReplaySceneName), kReplaySceneIndex,
       [keptCity, options](platform::SceneStages& stages) {
         BuildReplayTheatre(stages, keptCity != nullptr ? keptCity : std::make_shared<city::CitySlot>());
         AddLightingStages(stages, options);
       }},
      {std::string(state::kTestTrackScene), state::kTestTrackIndex, testTrack},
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
                                 const SceneOptions& options, int chosenCar) {
  auto keptCity = std::make_shared<city::CitySlot>();
  if (firstScene == state::kParkingCityScene) keptCity->BuildAhead();
  // The speedometer's face is the largest picture: painted beside the others, not after them.
  auto dial = std::async(std::launch::async, [] {
    ui::SpeedometerFace();
    ui::SpeedometerNeedle();
    ui::SpeedometerHub();
  });
  // The screens' shared pictures: the loading screen's (the menu's backdrop, every level loader),
  // the wheel indicator's car, the video and red-light icons, and the chosen car's steering wheel.
  // The loading pictures only when the first scene is not the city, which shows none of them.
  const bool loadingPictures = firstScene != state::kParkingCityScene;
  auto screens = std::async(std::launch::async, [chosenCar, loadingPictures] {
    if (loadingPictures) PaintLoadingPicturesAhead();
    ui::CarTopView();
    ui::VideoIcon();
    ui::RedTrafficLightIcon();
    if (const int wheel = customize::SteeringWheelChange::PictureIndexOf(chosenCar); wheel >= 0)
      ui::SteeringWheelPicture(wheel);
  });
  auto pictures = std::async(std::launch::async, [dial = std::move(dial), screens = std::move(screens)]() mutable {
    ui::PaintAllPictures();
    dial.wait();
    screens.wait();
  });
  for (platform::SceneEntry& entry : Table(keptCity, options)) scenes.Register(std::move(entry));
  return pictures;
}

}  // namespace content
