#include "content/scenes/ParkingCityScene.h"

#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/cars/DriveKit.h"
#include "content/cars/DriverEye.h"
#include "content/cars/ParkingKit.h"
#include "content/city/CityLayout.h"
#include "content/city/CityNav.h"
#include "content/city/ParkBarriers.h"
#include "content/city/RailwayCrossing.h"
#include "content/city/SpeedCameras.h"
#include "content/scenes/AdOffers.h"
#include "content/scenes/CarSpawner.h"
#include "content/scenes/CityMinimap.h"
#include "content/scenes/DrivingAccessibility.h"
#include "content/scenes/DrivingEnvironment.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/ParkingCityUi.h"
#include "content/scenes/ReplayStage.h"
#include "content/scenes/ShowMeUi.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "driving/CameraSwitcher.h"
#include "driving/ChaseRig.h"
#include "driving/ControlShortcuts.h"
#include "driving/RainController.h"
#include "driving/WeatherCycle.h"
#include "garage/TestDriveCountdown.h"
#include "garage/TestDriveReturn.h"
#include "menus/AdManager.h"
#include "menus/LevelLoader.h"
#include "menus/SavedSettings.h"
#include "parking/CarRecovery.h"
#include "parking/CrashManager.h"
#include "parking/GameManager.h"
#include "parking/NavigationDebugger.h"
#include "parking/ObjectHolderScript.h"
#include "parking/ParkingLayers.h"
#include "parking/ParkingManager.h"
#include "parking/ParkingSpotForPrefab.h"
#include "parking/PauseMenuButtonScript.h"
#include "parking/ResetCarManager.h"
#include "parking/RouteChevrons.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/traffic/TrafficLight.h"
#include "platform/traffic/TrafficSystem.h"
#include "platform/ui/Button.h"
#include "replay/DriveRecorder.h"
#include "replay/ReplayKeeper.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace content {

namespace {

using namespace platform::render;
using platform::Scene;
using platform::SceneObject;

// How far past the barrier, or under the street, the car may get before it is put back.
constexpr float kRecoveryMargin = 5.0f;
constexpr float kRecoveryDepth = 15.0f;

}  // namespace

namespace parkingcity {

void Environment(Scene& scene, const city::City& city) { Environment(scene, city.CarStart()); }

void Environment(Scene& scene, const city::Pose& start) {
  const glm::vec3 back =
      glm::vec3(-std::sin(glm::radians(start.heading)), 0.0f, -std::cos(glm::radians(start.heading)));
  DrivingEnvironment(scene, {.fogStart = 140.0f,
                             .fogEnd = 620.0f,
                             .shadowDistance = 60.0f,
                             .sunEulerDegrees = {48.0f, -40.0f, 0.0f},
                             .cameraPositionWS = start.positionWS + back * 7.5f + glm::vec3(0.0f, 3.0f, 0.0f),
                             .cameraEulerDegrees = {12.0f, start.heading, 0.0f},
                             .farClip = 650.0f,
                             .orbitCamera = true,
                             .pivotPositionWS = start.positionWS + glm::vec3(0.0f, 1.2f, 0.0f)});
  // The main view leaves out what only the minimap shows.
  if (SceneObject* eye = scene.Find("MainCamera"))
    if (auto* camera = eye->GetComponent<Camera>()) camera->cullingMask = parking::kMainViewMask;
}

// The one bay of the city. Authored lying in its local XY plane with local Z up, so the rotation
// Euler (-90, 0, h) the parking manager gives it lays it flat on the ground turned by h.
SceneObject& Bay(Scene& scene, const city::City& city, bool detectorSwitch) {
  const city::Place& first = city.PlaceAt(1);
  return Bay(scene, parking::ParkingPlace{.bayWS = first.bayWS, .heading = first.heading, .xAngle = first.xAngle},
             detectorSwitch);
}

SceneObject& Bay(Scene& scene, const parking::ParkingPlace& place, bool detectorSwitch) {
  SceneObject& bay = scene.CreateObject(std::string(state::kParkingBayName));
  bay.transform().SetPosition(place.bayWS);
  bay.transform().SetEulerAngles({place.xAngle, 0.0f, place.heading});

  // The volume in which the car's wheel detector runs: the marking and a margin, head high.
  if (detectorSwitch) {
    auto& volume = bay.AddComponent<platform::physics::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {city::kBayWidth + 1.0f, city::kBayLength + 1.2f, 3.0f};
    volume.center = {0.0f, 0.0f, 1.5f};
    bay.AddComponent<parking::ParkingSpotForPrefab>();
  }

  // The surface the wheel rays test: seen by rays only, so the car rolls over it.
  SceneObject& surface = scene.CreateObject("ParkingSpotSurface", &bay);
  surface.SetTag(std::string(state::kParkingSpotTag));
  auto& spot = surface.AddComponent<platform::physics::BoxCollider>();
  spot.rayCastOnly = true;
  spot.size = {city::kBayWidth, city::kBayLength, 0.02f};
  spot.center = {0.0f, 0.0f, 0.01f};

  // The marking: a glowing yellow outline with a faint fill, and a tall light column that shows
  // where the bay is from a distance.
  static const MeshRef outline = [] {
    const float w = city::kBayWidth, l = city::kBayLength, t = 0.16f;
    const MeshRef side = MeshBuilder::Box({t, l, 0.012f});
    const MeshRef end = MeshBuilder::Box({w, t, 0.012f});
    const MeshPart parts[] = {
        {.mesh = side.get(), .transform = glm::translate(glm::mat4(1.0f), {-0.5f * (w - t), 0.0f, 0.03f})},
        {.mesh = side.get(), .transform = glm::translate(glm::mat4(1.0f), {0.5f * (w - t), 0.0f, 0.03f})},
        {.mesh = end.get(), .transform = glm::translate(glm::mat4(1.0f), {0.0f, -0.5f * (l - t), 0.03f})},
        {.mesh = end.get(), .transform = glm::translate(glm::mat4(1.0f), {0.0f, 0.5f * (l - t), 0.03f})},
    };
    return MeshBuilder::Merge(parts);
  }();
  auto lines = std::make_shared<Material>();
  lines->baseColor = {1.0f, 0.80f, 0.10f, 1.0f};
  lines->emissive = {0.9f, 0.65f, 0.05f};
  lines->emissiveOn = true;
  SceneObject& marking = scene.CreateObject("BayMarking", &bay);
  marking.AddComponent<MeshRenderer>(outline, lines).castShadows = false;

  auto fill = std::make_shared<Material>();
  fill->baseColor = {1.0f, 0.85f, 0.2f, 0.28f};
  fill->transparent = true;
  fill->unlit = true;
  SceneObject& tint = scene.CreateObject("BayFill", &bay);
  tint.transform().SetLocalPosition({0.0f, 0.0f, 0.025f});
  tint.AddComponent<MeshRenderer>(MeshBuilder::Box({city::kBayWidth - 0.3f, city::kBayLength - 0.3f, 0.005f}), fill)
      .castShadows = false;

  auto glow = std::make_shared<Material>();
  glow->baseColor = {1.0f, 0.85f, 0.25f, 0.22f};
  glow->transparent = true;
  glow->unlit = true;
  SceneObject& beacon = scene.CreateObject("BayBeacon", &bay);
  // The cylinder stands along local Y; turn it to the bay's local Z (up once laid flat). It starts
  // above a car's roof, so a car in the bay stays clear, and rises over the rooftops.
  constexpr float kBeaconBottom = 3.0f, kBeaconHeight = 90.0f;
  beacon.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  beacon.transform().SetLocalPosition({0.0f, 0.0f, kBeaconBottom + 0.5f * kBeaconHeight});
  beacon.AddComponent<MeshRenderer>(MeshBuilder::Cylinder(1.0f, kBeaconHeight, 20), glow).castShadows = false;
  return bay;
}

ResetArea CityResetArea(const city::City& city) {
  return {.safePoints = city.SafePoints(),
          .areaMin = city.edge().lo - glm::vec2(kRecoveryMargin),
          .areaMax = city.edge().hi + glm::vec2(kRecoveryMargin),
          .lowestY = city::kStreetY - kRecoveryDepth};
}

void GameAndReset(Scene& scene, const ResetArea& area, Gameplay& g) {
  SceneObject& gameObject = scene.CreateObject(std::string(state::kGameManagerName));
  g.gameManagerObject = &gameObject;
  g.game = gameObject.AddComponent<parking::GameManager>();

  SceneObject& resetObject = scene.CreateObject(std::string(state::kResetCarManagerName));
  auto& reset = resetObject.AddComponent<parking::ResetCarManager>();
  SceneObject& points = scene.CreateObject("SafePoints");
  for (const city::Pose& p : area.safePoints) {
    SceneObject& point = scene.CreateObject("SafePoint", &points);
    point.transform().SetPosition(p.positionWS);
    point.transform().SetEulerAngles({0.0f, p.heading, 0.0f});
    reset.safePoints.push_back(point);
  }
  g.resetCar = reset;

  // A car that somehow got past the barrier round the scene or under the ground comes back.
  auto& recovery = resetObject.AddComponent<parking::CarRecovery>();
  recovery.resetCar = reset;
  recovery.areaMin = area.areaMin;
  recovery.areaMax = area.areaMax;
  recovery.lowestY = area.lowestY;
  g.recovery = recovery;
}

Gameplay Managers(Scene& scene, const city::City& city) {
  Gameplay g;
  SceneObject& bay = Bay(scene, city);
  SceneObject& target = scene.CreateObject(std::string(state::kRouteTargetName));
  target.transform().SetPosition(city.PlaceAt(1).targetWS);

  SceneObject& managerObject = scene.CreateObject(std::string(state::kParkingManagerName));
  auto& manager = managerObject.AddComponent<parking::ParkingManager>();
  manager.parkingSpot = bay;
  manager.target = target;
  for (const city::Place& p : city.places())
    manager.places.push_back({.bayWS = p.bayWS, .heading = p.heading, .xAngle = p.xAngle, .targetWS = p.targetWS});
  g.parkingManagerObject = &managerObject;
  g.parking = manager;

  GameAndReset(scene, CityResetArea(city), g);
  return g;
}

void Wire(Scene& scene, const Gameplay& g, const ParkingCityUi& ui) {
  // What the spawned car's behaviours take from the scene when they start.
  auto& holder = scene.CreateObject(std::string(state::kObjectHolderName)).AddComponent<parking::ObjectHolderScript>();
  holder.drivingControlsCanvas = ui.drivingControlsCanvas;
  holder.levelCompleteUI = ui.levelCompleteUI;
  holder.gaugesUI = ui.gaugesUI;
  holder.gameOverUI = ui.gameOverUI;
  holder.parkingManager = g.parkingManagerObject;
  holder.newHandbrakeButton = ui.newHandbrakeButton;
  holder.fingerPointingIcon = ui.fingerPointingIcon;
  holder.crashTextAnimObj = ui.crashTextAnim;

  if (parking::GameManager* game = g.game.get()) {
    game->parkingCompleteUI = ui.levelCompleteUI;
    game->drivingControlsCanvas = ui.drivingControlsCanvas;
    game->gamePausedUI = ui.gamePausedUI;
    game->adBonusUI = ui.adBonusUI;
  }
  if (g.recovery && ui.recoveryMessage != nullptr) g.recovery->message = *ui.recoveryMessage;
  if (ui.pauseScript != nullptr && g.gameManagerObject != nullptr) ui.pauseScript->gameManager = *g.gameManagerObject;

  driving::ControlShortcuts& keys = *ui.shortcuts;
  keys.handbrakeButton = *ui.handbrakeButton;
  keys.resetButton = *ui.resetButton;
  keys.pauseButton = *ui.pauseButton;
  keys.pauseContinueButton = *ui.pauseContinueButton;
  keys.headlightsButton = *ui.headlightsButton;
  keys.leftBlinkerButton = *ui.leftBlinkerButton;
  keys.rightBlinkerButton = *ui.rightBlinkerButton;
  keys.enterButtons.clear();
  for (platform::ui::Button* button : ui.enterButtons) keys.enterButtons.push_back(*button);
}

// The play objects, the HUD and their wiring in one stage, so every reference is set before
// anything wakes.
void Play(Scene& scene, std::shared_ptr<city::CitySlot> slot, city::TrafficDensity traffic) {
  const city::City& city = slot->city();
  const Gameplay g = Managers(scene, city);
  // "Park it for me", for one ruby, to the bay the parking manager drew.
  parking::ShowMeManager& showMe = AddShowMe(scene, slot);
  showMe.parkingManager = g.parking;
  const ParkingCityUi ui = BuildParkingCityUi(scene, {.game = g.game,
                                                      .parking = g.parking,
                                                      .resetCar = g.resetCar,
                                                      .showMe = platform::Ref<parking::ShowMeManager>(showMe)});
  Wire(scene, g, ui);
  Rewards(scene, ui);
  const Minimap map = BuildMinimap(scene, *g.parking->parkingSpot, city);
  if (ui.hudRoot != nullptr) MinimapCorner(*ui.hudRoot, map);
  if (ui.gamePausedUI != nullptr) PauseMap(*ui.gamePausedUI, map);
  city::AddSpeedCameras(scene, city, ui.speedCameras);
  city::AddParkBarriers(scene, city);
  const std::vector<city::TrafficStop> crossing = city::AddRailwayCrossing(scene, city);
  Traffic(scene, city, traffic, crossing, ui.redLights);
  city::AttachCityNav(scene, city);
  RouteGuide(scene, slot, g, map);
  Views(scene, g, ui);
  Weather(scene);
  Replays(scene, g, ui);
  // Last, once everything it adjusts is there.
  ApplyAccessibility(scene, ui);
}

// Every drive is recorded at the car; each completed park is kept (and offered to the saved best),
// and the level-complete panel's REPLAY plays it back from the cinematic cameras.
void Replays(Scene& scene, const Gameplay& g, const ParkingCityUi& ui) {
  const auto liveRecorder = [&engine = scene.engine()]() -> replay::DriveRecorder* {
    SceneObject* car = engine.FindWithTag(state::kPlayerCarTag);
    return car != nullptr ? car->GetComponent<replay::DriveRecorder>() : nullptr;
  };
  const platform::Ref<parking::ParkingManager> parking = g.parking;
  SceneObject* eye = scene.Find("MainCamera");
  // The traffic stands still while the replay plays and was elsewhere when it was recorded: it goes.
  std::vector<SceneObject*> hidden = {ui.hudRoot, ui.drivingControlsCanvas, ui.levelCompleteUI};
  if (SceneObject* traffic = scene.Find("Traffic"))
    if (auto* system = traffic->GetComponent<platform::traffic::TrafficSystem>())
      for (const auto& car : system->cars()) hidden.push_back(car.object.get());
  replay::ReplayScreen& screen =
      AddReplayStage(scene, {.hiddenWhileOpen = hidden,
                             .mainCamera = eye != nullptr ? eye->GetComponent<Camera>() : nullptr,
                             .bayPosition = [parking]() -> std::optional<glm::vec3> {
                               if (!parking || !parking->parkingSpot) return std::nullopt;
                               return parking->parkingSpot->transform().position();
                             },
                             .liveRecorder = liveRecorder});
  auto& keeper = screen.object().AddComponent<replay::ReplayKeeper>();
  if (ui.levelCompleteUI != nullptr) keeper.completePanel = *ui.levelCompleteUI;
  keeper.recorder = liveRecorder;
  keeper.describe = [&engine = scene.engine(), liveRecorder](replay::ReplayHeader& header) {
    const platform::PrefStore& prefs = engine.prefs();
    header.car = prefs.GetInt(state::keys::carSel);
    header.paint = prefs.GetInt(state::ChosenColorKey(header.car));
    header.rims = prefs.GetInt(state::ChosenRimKey(header.car));
    header.plate = prefs.GetString(state::keys::theLicensePlate);
    header.seed = engine.config().randomSeed;
    if (replay::DriveRecorder* recorder = liveRecorder())
      if (auto* crashes = recorder->object().GetComponent<parking::CrashManager>()) header.hits = crashes->crashInt;
  };
  if (ui.replayButton != nullptr) {
    const platform::Ref<replay::ReplayScreen> screenRef(screen);
    const platform::Ref<replay::ReplayKeeper> keeperRef(keeper);
    ui.replayButton->onClick.Add([screenRef, keeperRef] {
      if (screenRef && keeperRef && keeperRef->hasLastPark()) screenRef->Open(keeperRef->lastPark());
    });
  }
}

void Traffic(Scene& scene, const city::City& city, city::TrafficDensity density,
             const std::vector<city::TrafficStop>& crossing, const city::RedLightHud& redLights) {
  // The signals, and the red-light rules on every approach they govern.
  const std::vector<city::SignalApproach> approaches = city::AddTrafficSignals(scene, city);
  SceneObject& guards = scene.CreateObject("RedLightGuards");
  for (const city::SignalApproach& a : approaches)
    city::AddRedLightGuard(scene, guards, a.site, *a.lightObject, redLights);
  // The traffic waits at the lights and at the level crossing while its barriers are down.
  city::AddTraffic(scene, city, city::BuildTrafficNetwork(city, approaches, crossing), city::TrafficCarCount(density),
                   scene.Find("MainCamera"));
}

void Weather(Scene& scene) {
  SceneObject* pivot = scene.Find("CameraPivot");
  SceneObject* eye = scene.Find("MainCamera");
  if (pivot == nullptr || eye == nullptr) return;
  // The rain falls in a box over the car the camera follows, streaks of grey-blue.
  SceneObject& clouds = scene.CreateObject("Rain", pivot);
  clouds.transform().SetLocalPosition({0.0f, 16.0f, 0.0f});
  auto& drops = clouds.AddComponent<ParticleSystem>();
  drops.emitting = false;
  drops.emissionRate = 1800.0f;
  drops.lifetime = 1.1f;
  drops.startSpeed = 16.0f;
  drops.direction = {0.0f, -1.0f, 0.0f};
  drops.spreadAngle = 4.0f;
  drops.gravityScale = 0.0f;
  drops.emitBoxSize = {26.0f, 2.0f, 26.0f};
  drops.startSize = 0.05f;
  drops.endSize = 0.05f;
  drops.startColor = {0.82f, 0.86f, 0.92f, 0.6f};
  drops.endColor = {0.82f, 0.86f, 0.92f, 0.5f};
  drops.stretchWithVelocity = true;
  drops.maxParticles = 2400;
  auto& rain = scene.CreateObject("RainController").AddComponent<driving::RainController>();
  rain.particleSystemRain = drops;
  if (auto* camera = eye->GetComponent<Camera>()) rain.mainCamera = *camera;
  // Sometimes it rains.
  rain.object().AddComponent<driving::WeatherCycle>().rain = rain;
}

void RouteGuide(Scene& scene, std::shared_ptr<city::CitySlot> slot, const Gameplay& g, const Minimap& map) {
  // The marker keeps a path from the car to the route target; its line is drawn on the map only.
  SceneObject& marker = scene.CreateObject(std::string(state::kRouteGuideMarkerName));
  marker.SetLayer(parking::kMinimapLayer);
  marker.transform().SetPosition(slot->city().CarStart().positionWS);
  auto& agent = marker.AddComponent<platform::nav::NavMeshAgent>();
  auto& nav = marker.AddComponent<parking::NavScript>();
  nav.target = g.parking->target;
  nav.agent = agent;
  auto& line = marker.AddComponent<LineRenderer>();
  line.towardsCamera = 2.0f;  // over the road, seen from the map camera high above
  line.SetEnabled(false);
  auto& guide = marker.AddComponent<parking::NavigationDebugger>();
  guide.agentToDebug = agent;
  guide.pathLine = line;
  if (map.icon != nullptr) guide.minimapPlayerIcon = *map.icon;

  // The same path on the road, for the driver's eye.
  auto& arrows = scene.CreateObject("RouteArrows").AddComponent<parking::RouteChevrons>();
  arrows.route = line;
  arrows.surfaceHeight = [slot](glm::vec2 xz) { return slot->city().SurfaceHeightAt(xz); };
}

void Views(Scene& scene, const Gameplay& g, const ParkingCityUi& ui) {
  SceneObject* pivot = scene.Find("CameraPivot");
  SceneObject* eye = scene.Find("MainCamera");
  if (pivot == nullptr || eye == nullptr) return;
  auto* rig = pivot->GetComponent<driving::ChaseRig>();
  if (rig != nullptr) rig->bay = g.parking->parkingSpot;
  auto& views = pivot->AddComponent<driving::CameraSwitcher>();
  if (rig != nullptr) views.rig = *rig;
  if (auto* camera = eye->GetComponent<Camera>()) views.chaseCamera = *camera;
  views.cockpitEye = cars::DriverEye;
  if (ui.cameraButton != nullptr) {
    const platform::Ref<driving::CameraSwitcher> switcher(views);
    ui.cameraButton->onClick.Add([switcher] {
      if (switcher) switcher->Next();
    });
    if (ui.shortcuts != nullptr) ui.shortcuts->cameraButton = *ui.cameraButton;
  }
}

// ---- The rewarded videos and the test drive ---------------------------------------------------

void Rewards(Scene& scene, const ParkingCityUi& ui) {
  menus::AdManager& ads = AddAdManager(scene);
  ads.adBonusUI = ui.adBonusUI;
  if (ui.doubleUpButton != nullptr)
    BindVideoButton(*ui.doubleUpButton, ads, &menus::AdManager::rewardedVideoDoubleUP,
                    &menus::AdManager::PlayRewardedVideoAdDoubleUP);
}

void TestDrive(Scene& scene) {
  menus::LevelLoader& loader = AddLevelLoader(scene);
  auto& drive = scene.CreateObject("TestDriveReturn").AddComponent<garage::TestDriveReturn>();
  drive.levelLoaderObj = loader.object();
  drive.loadLevel = [loaderRef = platform::Ref<menus::LevelLoader>(loader)](int index) {
    if (loaderRef) loaderRef->LoadLevel(index);
  };
  if (SceneObject* controls = scene.FindIncludingInactive(state::kDrivingControlsCanvasName))
    drive.drivingControlsCanvas = *controls;
  else
    scene.engine().log().Warn("content", "TestDrive: no \"{}\"; a test drive ends with the controls shown",
                              state::kDrivingControlsCanvasName);

  // The clock under the balances, shown while a test drive runs.
  SceneObject* hud = scene.FindIncludingInactive("HudCanvas");
  if (hud == nullptr) return;
  using namespace content::ui;
  platform::ui::Image& pill =
      Glass(*hud, "TestDriveClock", {.anchor = Anchor::TopRight, .position = {-40, 260}, .size = {420, 90}}, 45.0f);
  platform::ui::Text& label =
      MakeLabel(pill.object(), {.name = "TestDriveClockText",
                                .rect = {.anchor = Anchor::Center, .size = {390, 80}},
                                .text = garage::TestDriveCountdown::Label(garage::TestDriveReturn::kDriveSeconds),
                                .fontSize = 40,
                                .color = kGold,
                                .wrap = false});
  pill.object().SetActive(false);
  auto& clock = hud->AddComponent<garage::TestDriveCountdown>();
  clock.testDrive = drive;
  clock.panel = pill.object();
  clock.label = label;
  clock.normalColor = kGold;
  clock.warningColor = kHitRed;
}

}  // namespace parkingcity

namespace {

// The spawner holding every car template, drivable and parking, each placed at the start on its
// street. The parking kit goes on first, so in the frame a park completes the car's controller
// already reads the handbrake button the detector has released.
void Spawner(Scene& scene, const city::City& city) {
  const city::Pose start = city.CarStart();
  AddCarSpawner(scene,
                {.kits = {cars::ParkingKit, cars::DriveKit,
                          [](SceneObject& root, const cars::CarSpec&) { root.AddComponent<replay::DriveRecorder>(); }},
                 .positionWS = start.positionWS,
                 .headingDegrees = start.heading});
}

}  // namespace

city::TrafficDensity TrafficDensityFor(const platform::PrefStore& store, std::optional<city::TrafficDensity> chosen) {
  if (chosen) return *chosen;
  switch (menus::SavedTrafficDensity(store)) {
    case menus::kTrafficOff: return city::TrafficDensity::Off;
    case menus::kTrafficLow: return city::TrafficDensity::Low;
    default: return city::TrafficDensity::Normal;
  }
}

void BuildParkingCity(platform::SceneStages& stages, std::shared_ptr<city::CitySlot> slot,
                      std::optional<city::TrafficDensity> traffic) {
  // The first stage lays the city out (or finds it laid out by an earlier load).
  stages.Add([slot](Scene& scene) { parkingcity::Environment(scene, slot->city()); });
  city::AddCityStages(stages, slot);
  stages.Add([slot, traffic](Scene& scene) {
    parkingcity::Play(scene, slot, TrafficDensityFor(scene.engine().prefs(), traffic));
  });
  stages.Add([slot](Scene& scene) { Spawner(scene, slot->city()); });
  stages.Add([](Scene& scene) { parkingcity::TestDrive(scene); });
}

void BuildParkingCity(platform::SceneStages& stages) { BuildParkingCity(stages, std::make_shared<city::CitySlot>()); }

}  // namespace content
