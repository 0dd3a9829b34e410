/*
 * Assembles a playable driving level from a DrivingLevelDef, as four scene stages: environment,
 * the caller's world, the gameplay with its UI, and the car spawner. The ParkingCourse is the
 * state most steps share: Managers creates it with the tasks, Gates adds the checkpoints, and
 * LevelEndPanel and Play give it the panels and texts. The controls that need the car cannot be
 * built with the rest, so a repeating check waits for the car's tag and then builds them once.
 * That late step also finishes what Play began when it removed the pedals and took over the dial's
 * gear letter.
 */
#include "content/scenes/DrivingLevel.h"

#include <memory>
#include <string>
#include <utility>

#include "content/cars/DriveKit.h"
#include "content/cars/ParkingKit.h"
#include "content/scenes/CarSpawner.h"
#include "content/scenes/DrivingAccessibility.h"
#include "content/scenes/ParkingCityScene.h"
#include "content/scenes/ParkingCityUi.h"
#include "content/scenes/SliderPedalsCanvas.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "driving/ControlShortcuts.h"
#include "driving/OnScreenDriving.h"
#include "driving/SliderPedalKeys.h"
#include "driving/Speedometer.h"
#include "parking/CourseCheckpoint.h"
#include "parking/GameManager.h"
#include "parking/ParkingCourse.h"
#include "parking/ParkingManager.h"
#include "platform/core/Call.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/CarController.h"
#include "state/ContentNames.h"

namespace content {

namespace {

using namespace platform::render;
using namespace content::ui;
using platform::Call;
using platform::Calls;
using platform::Ref;
using platform::Scene;
using platform::SceneObject;

struct LevelPlay {
  parkingcity::Gameplay gameplay;
  Ref<parking::ParkingCourse> course;
};

LevelPlay Managers(Scene& scene, const DrivingLevelDef& def) {
  LevelPlay play;
  parkingcity::Gameplay& g = play.gameplay;
  // A level needs at least one task: front() on an empty list is undefined. The bay and the route
  // target start at this first task.
  const parking::ParkingPlace& first = def.tasks.front();
  SceneObject& bay = parkingcity::Bay(scene, first);
  SceneObject& target = scene.CreateObject(std::string(state::kRouteTargetName));
  target.transform().SetPosition(first.targetWS);

  SceneObject& managerObject = scene.CreateObject(std::string(state::kParkingManagerName));
  auto& manager = managerObject.AddComponent<parking::ParkingManager>();
  manager.parkingSpot = bay;
  manager.target = target;
  // Every slot gets the same place, so whichever one the manager picks, the bay lands on the first
  // task. The full list of tasks goes to the course below.
  manager.places.assign(parking::ParkingManager::kPlaceCount, first);
  g.parkingManagerObject = &managerObject;
  g.parking = manager;
  // After the manager, so its first placement is already done when the course starts.
  auto& course = managerObject.AddComponent<parking::ParkingCourse>();
  course.parkingSpot = bay;
  course.target = target;
  course.parkingManager = managerObject;
  course.tasks = def.tasks;
  course.taskNames = def.taskNames;
  course.taskHints = def.taskHints;
  play.course = course;

  // Play passes g.game and g.resetCar on to the UI, and nothing above sets them, so this has to
  // run before g is returned.
  parkingcity::GameAndReset(
      scene, {.safePoints = def.safePoints, .areaMin = def.areaMin, .areaMax = def.areaMax, .lowestY = def.lowestY}, g);
  return play;
}

// A gate over the road: two posts, a banner and the volume the car drives through.
void Gates(Scene& scene, const DrivingLevelDef& def, parking::ParkingCourse& course) {
  // One post mesh and two materials serve all the gates, so a change to the paint at run time
  // would show on every one of them.
  const MeshRef post = MeshBuilder::Cylinder(0.25f, 4.6f, 12);
  auto paint = std::make_shared<Material>();
  paint->baseColor = glm::vec4(def.gateColour, 1.0f);
  paint->emissive = def.gateColour * 0.45f;
  paint->emissiveOn = true;
  auto white = NewMaterial(glm::vec4(0.97f, 0.97f, 0.95f, 1.0f), 0.1f, 24.0f);
  for (std::size_t i = 0; i < def.checkpoints.size(); ++i) {
    const CheckpointGate& gate = def.checkpoints[i];
    SceneObject& object = scene.CreateObject("Checkpoint" + std::to_string(i + 1));
    object.transform().SetPosition(gate.positionWS);
    object.transform().SetEulerAngles({0.0f, gate.heading, 0.0f});
    auto& volume = object.AddComponent<platform::physics::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {gate.width, 4.0f, 2.0f};
    // Half the height of 4, so the volume stands on the gate's origin and reaches from 0 to 4
    // instead of sinking halfway into the road.
    volume.center = {0.0f, 2.0f, 0.0f};
    auto& checkpoint = object.AddComponent<parking::CourseCheckpoint>();
    checkpoint.course = course;
    // The index and the entry in course.checkpoints are written in the same pass, in the order of
    // the definition. Reordering one without the other would make a gate report the wrong number.
    checkpoint.index = static_cast<std::int32_t>(i);
    course.checkpoints.emplace_back(object);
    for (const float side : {-0.5f, 0.5f}) {
      SceneObject& p = scene.CreateObject("GatePost", &object);
      // The posts stand just outside the trigger. For a gate 8 wide they are at 4.3 on either
      // side, while the volume ends at 4. The height 2.3 is half the post's 4.6.
      p.transform().SetLocalPosition({side * (gate.width + 0.6f), 2.3f, 0.0f});
      p.AddComponent<MeshRenderer>(post, paint);
    }
    SceneObject& banner = scene.CreateObject("GateBanner", &object);
    banner.transform().SetLocalPosition({0.0f, 4.4f, 0.0f});
    banner.AddComponent<MeshRenderer>(MeshBuilder::Box({gate.width + 0.6f, 0.7f, 0.2f}), paint);
    SceneObject& stripe = scene.CreateObject("GateStripe", &banner);
    stripe.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Slightly deeper than the banner (0.24 against 0.2) and centred on it, so it stands out 0.02
    // on both faces and can be seen from either direction.
    stripe.AddComponent<MeshRenderer>(MeshBuilder::Box({gate.width * 0.6f, 0.3f, 0.24f}), white);
  }
}

// The city's controls, fitted to a car driven by the slider pedals: the push pedals and the gear
// lever go with the lever's dashboard marks and back-up view; the gear slider and the pedal sliders
// take their places.
void FitDrivingControls(const ParkingCityUi& ui) {
  // The controls canvas must exist by now; it is used without a check.
  SceneObject& canvas = *ui.drivingControlsCanvas;
  if (auto* driving = canvas.GetComponent<driving::OnScreenDriving>()) {
    for (auto* pedal : {&driving->gasButtonSimple, &driving->brakeButtonSimple})
      if (*pedal) (*pedal)->object().SetActive(false);
    for (auto* pedal : {&driving->gasSlider, &driving->brakeSlider})
      if (*pedal) (*pedal)->object().SetActive(false);
    // Hiding is not enough: the references are emptied too, so OnScreenDriving no longer holds
    // pedals that would compete with the sliders.
    driving->gasButtonSimple = {};
    driving->brakeButtonSimple = {};
    driving->gasSlider = {};
    driving->brakeSlider = {};
  }
  for (std::string_view name : {"GearLever", "DashboardGears", "BackUpCameraView"})
    if (SceneObject* o = canvas.FindChild(name)) o->SetActive(false);
  // The lever is hidden above, so the shortcuts must let go of it as well.
  if (ui.shortcuts != nullptr) ui.shortcuts->gearLever = {};
}

// The level's own end: the title, a line, and the buttons of what comes next.
platform::ui::Button* LevelEndPanel(Scene& scene, const DrivingLevelDef& def, const Ref<parking::GameManager>& game,
                                    parking::ParkingCourse& course) {
  // Without this canvas there is no panel: the course's levelCompleteUI stays as it was, and the
  // caller gets null and adds no enter button.
  SceneObject* panels = scene.Find("PanelsCanvas");
  if (panels == nullptr) return nullptr;
  Card card = MakeCard(*panels, std::string(kLevelEndPanelName), def.completeTitle, Style::Primary, {1000, 500});
  MakeLabel(*card.card, {.name = "LevelEndSubtitle",
                         .rect = {.anchor = Anchor::Top, .position = {0, 130}, .size = {900, 140}},
                         .text = def.completeSubtitle,
                         .fontSize = 46,
                         .color = kGold});
  // Decides both buttons. With a next level they are NEXT LEVEL and RETRY; at the last one, RETRY
  // and MENU. The name LevelEndRetryButton therefore belongs to the right button in the first case
  // and to the left one in the second.
  const bool next = def.end == LevelEnd::NextLevel;
  platform::ui::Button& main = MakeButton(
      *card.card,
      {.name = next ? "NextLevelButton" : "LevelEndRetryButton",
       .rect = {.anchor = Anchor::Bottom, .position = {-200, -60}, .size = {380, 130}},
       .style = Style::Primary,
       .label = next ? "NEXT LEVEL" : "RETRY",
       .fontSize = 52,
       .onClick = next ? Call(game, &parking::GameManager::LoadNextLevel) : Call(game, &parking::GameManager::Retry)});
  MakeButton(*card.card, {.name = next ? "LevelEndRetryButton" : "LevelEndMenuButton",
                          .rect = {.anchor = Anchor::Bottom, .position = {200, -60}, .size = {380, 130}},
                          .style = next ? Style::Secondary : Style::Danger,
                          .label = next ? "RETRY" : "MENU",
                          .fontSize = 52,
                          .onClick = next ? Call(game, &parking::GameManager::Retry)
                                          : Call(game, &parking::GameManager::ExitGame)});
  course.levelCompleteUI = *card.panel;
  return &main;
}

// Depth first, with the root itself included; the first match wins, and null means the name is
// nowhere below.
SceneObject* FindBelow(SceneObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (platform::Transform* child : root.transform().children())
    if (SceneObject* found = FindBelow(child->object(), name)) return found;
  return nullptr;
}

// Once the car is there: its controller in neutral (the sliders own throttle, brake and handbrake;
// the wheel and the keys still steer, and the pedal and gear keys move the sliders) and the slider controls built next
// to it. Built after the car, their behaviours update after its controller, so what they write is what the car gets.
// The dial's gear letter follows the gear slider (D or R) instead of the controller in neutral.
struct GearLetter {
  Ref<platform::ui::Text> text;
  glm::vec4 drive{1.0f}, reverse{1.0f};
  // The sign alone decides: -1 shows R in the reverse colour, while 0 and above show D. It does
  // nothing when the text is empty or gone, so a scene without a dial needs no special case.
  void Show(float gear) const {
    if (!text) return;
    text->text = gear < 0.0f ? "R" : "D";
    text->color = gear < 0.0f ? reverse : drive;
  }
};

// Moves the readout out of the speedometer instead of sharing it: once the dial's own reference is
// empty, only the returned letter writes the text. Call it once, since a second call would find
// nothing left to take. The lookup includes inactive objects.
GearLetter TakeGearLetter(const ParkingCityUi& ui) {
  GearLetter letter;
  auto* dial = ui.gaugesUI != nullptr ? ui.gaugesUI->GetComponentInChildren<driving::Speedometer>(true) : nullptr;
  if (dial == nullptr) return letter;
  letter.text = dial->gearReadout;
  letter.drive = dial->driveColor;
  letter.reverse = dial->reverseColor;
  dial->gearReadout = {};
  return letter;
}

void SliderControlsOnceCarIsThere(Scene& scene, const Ref<parking::ParkingCourse>& course, const GearLetter& letter) {
  auto& setup = scene.CreateObject("SliderPedalsSetup").AddComponent<platform::Behaviour>();
  platform::Behaviour* self = &setup;  // the invoke ends with its owner
  // Shared, so that the flag survives in every copy of the callback and can be set from inside it.
  // The invoke goes on repeating after the controls are built, and this turns each later run into
  // an immediate return.
  auto done = std::make_shared<bool>(false);
  setup.InvokeRepeating(
      [self, course, done, letter] {
        if (*done) return;
        SceneObject* car = self->FindWithTag(state::kPlayerCarTag);
        SceneObject* rayFL = self->Find(state::kRayFLName);
        // Both are needed to build the controls. If either is missing the flag stays false, and
        // the next run a tenth of a second later tries again.
        if (car == nullptr || rayFL == nullptr) return;
        *done = true;
        if (auto* controller = car->GetComponent<platform::vehicle::CarController>()) controller->neutralGear = true;
        Scene& here = self->scene();
        // Kept in a local until the callback ends, so all the objects below are created while it
        // is alive.
        auto authoring = here.BeginAuthoring();
        const SliderPedalsCanvas controls =
            BuildSliderPedalsCanvas(here, *car, *rayFL, FindBelow(*car, state::kBrakeLightsName));
        // The city's handbrake stands where the slider controls keep their STOP button: STOP moves
        // over the gas pedal.
        if (auto* rect = controls.brakeButton->object().GetComponent<platform::ui::RectTransform>()) {
          rect->anchoredPosition = {-50.0f, -400.0f};
          rect->sizeDelta = {200.0f, 130.0f};
        }
        // Must follow the STOP button's move above: the one-handed layout puts the same button
        // into its own box, and in the other order the fixed position would overwrite that place.
        ApplyOneHandedSliderControls(here, controls);
        // Shown once by hand, because the listener on the next line runs only when the slider
        // changes and the dial needs a letter before that.
        letter.Show(controls.gearSlider->value());
        controls.gearSlider->onValueChanged.Add([letter](float gear) { letter.Show(gear); });
        auto& keys = controls.canvas->AddComponent<driving::SliderPedalKeys>();
        keys.gearSlider = *controls.gearSlider;
        keys.gasSlider = *controls.gasSlider;
        keys.brakeSlider = *controls.brakeSlider;
        // The course was set up long before this canvas existed, so it is added late to the list
        // that already holds the city's controls canvas. The reference is tested because the
        // course may be gone by then.
        if (course) course->hiddenWhenComplete.emplace_back(*controls.canvas);
      },
      0.0, 0.1);
}

// The order matters: the managers come first because the UI is built on them, the UI comes before
// everything that changes it, and the accessibility settings come last because they move and
// recolour finished objects.
void Play(Scene& scene, const DrivingLevelDef& def) {
  LevelPlay play = Managers(scene, def);
  const parkingcity::Gameplay& g = play.gameplay;
  ParkingCityUi ui = BuildParkingCityUi(scene, {.game = g.game, .parking = g.parking, .resetCar = g.resetCar});
  FitDrivingControls(ui);
  parking::ParkingCourse& course = *play.course;
  course.taskCompleteUI = *ui.levelCompleteUI;
  course.hiddenWhenComplete.emplace_back(*ui.drivingControlsCanvas);
  // Added before Wire is given the UI, so the list of enter buttons is complete by then.
  if (platform::ui::Button* main = LevelEndPanel(scene, def, g.game, course)) ui.enterButtons.push_back(main);
  parkingcity::Wire(scene, g, ui);
  if (ui.hudRoot != nullptr) {
    Glass(*ui.hudRoot, "ObjectivePill", {.anchor = Anchor::Top, .position = {0, 150}, .size = {760, 80}}, 40.0f);
    course.objectiveText =
        MakeLabel(*ui.hudRoot, {.name = std::string(kObjectiveTextName),
                                .rect = {.anchor = Anchor::Top, .position = {0, 150}, .size = {740, 80}},
                                .text = "",
                                .fontSize = 40,
                                .color = kGold,
                                .wrap = false});
    // Where the bay is, on a smaller pill under the objective: a bay of these levels is often behind
    // the houses when its task starts.
    if (!def.taskHints.empty()) {
      // Made only for levels with hints. The objective pill covers 150 to 230 from the top, so
      // this one, starting at 228, tucks in right below it.
      Glass(*ui.hudRoot, "ObjectiveHintPill", {.anchor = Anchor::Top, .position = {0, 228}, .size = {940, 56}}, 28.0f);
      course.objectiveHint =
          MakeLabel(*ui.hudRoot, {.name = std::string(kObjectiveTextName) + "Hint",
                                  .rect = {.anchor = Anchor::Top, .position = {0, 228}, .size = {920, 56}},
                                  .text = "",
                                  .fontSize = 30,
                                  .wrap = false});
    }
  }
  Gates(scene, def, course);
  parkingcity::Views(scene, g, ui);
  // The gear letter is taken from the dial now, while the scene is being built, and kept by the
  // waiting callback until the sliders exist.
  SliderControlsOnceCarIsThere(scene, play.course, TakeGearLetter(ui));
  ApplyAccessibility(scene, ui);
}

}  // namespace

void AddDrivingLevelStages(platform::SceneStages& stages, const DrivingLevelDef& def,
                           std::function<void(platform::Scene&)> world) {
  // The definition is captured by value here and in the stages below, so the caller's copy need
  // not outlive this call.
  stages.Add([def](Scene& scene) {
    EnvironmentDef environment = def.environment;
    environment.orbitCamera = true;
    // The unit vector pointing backwards from the car. Heading 0 gives (0, 0, -1) and heading 90
    // gives (-1, 0, 0), so 7.5 times it is a point behind the car whichever way it starts.
    const glm::vec3 back(-std::sin(glm::radians(def.carStart.heading)), 0.0f,
                         -std::cos(glm::radians(def.carStart.heading)));
    environment.cameraPositionWS = def.carStart.positionWS + back * 7.5f + glm::vec3(0.0f, 3.0f, 0.0f);
    environment.cameraEulerDegrees = {12.0f, def.carStart.heading, 0.0f};
    environment.pivotPositionWS = def.carStart.positionWS + glm::vec3(0.0f, 1.2f, 0.0f);
    DrivingEnvironment(scene, environment);
  });
  stages.Add(std::move(world));
  stages.Add([def](Scene& scene) { Play(scene, def); });
  // The car comes after the gameplay stage, which is why Play only leaves a check running for it.
  stages.Add([def](Scene& scene) {
    AddCarSpawner(scene, {.kits = {cars::ParkingKit, cars::DriveKit},
                          .positionWS = def.carStart.positionWS,
                          .headingDegrees = def.carStart.heading});
  });
}

}  // namespace content
