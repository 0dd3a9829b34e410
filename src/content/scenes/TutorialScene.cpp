/*
 * Assembles a guided first drive from the parking city's pieces. The stages run in order:
 * environment, city, play objects with their UI, and last the car. Play creates the manager that
 * holds the instruction panels and hints, and connects the controls so that using them moves the
 * steps on. Since the car comes after that wiring, the handlers look it up when they are pressed,
 * and the car finds the steps manager and the map icon's mover by name. Handlers hold Refs and
 * test them before use, as the objects may be gone by then.
 */
#include "content/scenes/TutorialScene.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/cars/CarModels.h"
#include "content/cars/CarSpecs.h"
#include "content/cars/CarTemplate.h"
#include "content/cars/DriveKit.h"
#include "content/cars/DriverEye.h"
#include "content/cars/ParkingKit.h"
#include "content/scenes/CityMinimap.h"
#include "content/scenes/DrivingAccessibility.h"
#include "content/scenes/DrivingEnvironment.h"
#include "content/scenes/ParkingCityScene.h"
#include "content/scenes/ParkingCityUi.h"
#include "content/scenes/ShowMeUi.h"
#include "content/ui/GamePictures.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "driving/CameraSwitcher.h"
#include "driving/ChaseRig.h"
#include "driving/ControlShortcuts.h"
#include "driving/OnScreenDriving.h"
#include "parking/GameManager.h"
#include "parking/NavigationDebugger.h"
#include "parking/RayFLFind.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Call.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/EngineSound.h"
#include "state/ContentNames.h"
#include "tutorial/ParkingManagerTutorial.h"
#include "tutorial/RayFLForTutorial.h"
#include "tutorial/RayFLTutorial.h"
#include "tutorial/TutorialUIManager.h"

namespace content {

namespace {

using namespace platform::ui;
using namespace content::ui;
using platform::Call;
using platform::Calls;
using platform::Ref;
using platform::Scene;
using platform::SceneObject;
using platform::anim::AnimationClip;
using platform::anim::Interp;
using platform::anim::Property;

// Used both for the car's start and for "park it for me". The bay itself is placed from
// ParkingManagerTutorial's constants, so the two have to describe the same place.
constexpr int kTutorialPlace = 77;
// BuildInstructions creates the object under this name and TutorialKit finds it by the same name.
constexpr std::string_view kStepsManagerName = "TutorialUIManager";

// Drops the height: the result's y is the world's z, which HeadingOf relies on.
glm::vec2 Ground(const glm::vec3& p) { return {p.x, p.z}; }
// With x as the first argument, 0 degrees is +z and the angle grows towards +x: (0, 1) gives 0,
// (1, 0) gives 90 and (−1, 0) gives −90.
float HeadingOf(glm::vec2 d) { return glm::degrees(std::atan2(d.x, d.y)); }

// ---- The car ----------------------------------------------------------------------------------

// The tutorial's parking kit: its detector on "RayFL", the crash counter and the parking sensors.
void TutorialKit(SceneObject& root, const cars::CarSpec& spec) {
  // The lookup happens when the kit runs, so the steps manager must be in the scene by then. That
  // is why the car's stage comes after Play's.
  auto& detector = cars::ParkingDetector<tutorial::RayFLTutorial>(root, spec);
  detector.tutorialUIManager = root.scene().Find(kStepsManagerName);
  cars::CrashAndSensors(root, spec);
}

// The engine is off until the START button: the controller and the engine sound wait.
void SetEngineRunning(SceneObject& car, bool running) {
  // Either component may be absent and is then skipped. Car calls this with false, the START
  // button with true.
  if (auto* controller = car.GetComponent<platform::vehicle::CarController>()) controller->SetEnabled(running);
  if (auto* sound = car.GetComponent<platform::vehicle::EngineSound>()) sound->SetEnabled(running);
}

void Car(Scene& scene, const city::City& city) {
  const city::Pose start = TutorialStart(city);
  // The template is given the pose and the two kits, and the car is then an instance of that
  // template.
  const platform::PrefabRef model = cars::CarTemplate(
      kTutorialCar,
      {.kits = {TutorialKit, cars::DriveKit}, .positionWS = start.positionWS, .headingDegrees = start.heading});
  SceneObject& car = scene.Instantiate(*model);
  // Switched off right after it is created, and it stays off until the START handler in WireSteps.
  SetEngineRunning(car, false);
  // Play made the mover before there was a car, so its player and the child that gives the icon's
  // orientation are filled in here.
  if (SceneObject* icons = scene.Find("MinimapIconMover"))
    if (auto* mover = icons->GetComponent<parking::NavigationDebuggerTutorialScene>()) {
      mover->player = car;
      mover->cube = car.FindChild(std::string(state::kIconOrientationName));
    }
}

// ---- The instructions ---------------------------------------------------------------------------

struct StepText {
  // Names the panel's object and is also the prefix for its two labels.
  const char* name;
  const char* text;
};
// Row order is step order: row 0 is step 1. A missing row would leave null pointers that StepPanel
// cannot turn into strings, and the "OF 5" there has to change along with the number of rows.
constexpr StepText kSteps[tutorial::TutorialUIManager::kStepCount] = {
    {"StartTheEngineStep", "Tap the START button to start the engine"},
    {"DragTheGearSliderStep", "Drag the gear lever up to D to drive forwards"},
    {"PressTheGasStep", "Press the GAS pedal to move off"},
    {"DriveStep", "Steer into the glowing yellow bay and stop inside its lines"},
    {"PressTheHandbrakeStep", "Well parked! Tap the HANDBRAKE button to finish"},
};

// One instruction: a dark banner across the top with the step count and the text.
SceneObject& StepPanel(SceneObject& canvas, int step) {
  // Steps count from 1 and the table from 0. The value is not checked, so it must lie between 1
  // and kStepCount.
  const StepText& s = kSteps[step - 1];
  Image& panel = MakePanel(canvas, {.name = s.name,
                                    .rect = {.anchor = Anchor::Top, .position = {0, 190}, .size = {1000, 190}},
                                    .color = glm::vec4(0.04f, 0.06f, 0.12f, 0.86f),
                                    .cornerRadius = 34.0f,
                                    .raycastTarget = false});
  MakeLabel(panel.object(), {.name = std::string(s.name) + "Count",
                             .rect = {.anchor = Anchor::Top, .position = {0, 16}, .size = {900, 44}},
                             .text = "STEP " + std::to_string(step) + " OF 5",
                             .fontSize = 34,
                             .color = kGold,
                             .wrap = false});
  MakeLabel(panel.object(), {.name = std::string(s.name) + "Text",
                             .rect = {.anchor = Anchor::Top, .position = {0, 62}, .size = {940, 116}},
                             .text = s.text,
                             .fontSize = 44,
                             .color = kWhite});
  // Starts hidden, because all five panels occupy the same place on the screen.
  panel.object().SetActive(false);
  return panel.object();
}

// A yellow arrow turned by `degrees` (0 points right) moving to and fro along `property`.
SceneObject& Pointer(SceneObject& canvas, const std::string& name, const RectDef& rect, float degrees,
                     Property property, float from, float to) {
  // Position, size and pivot come from the caller's rect. The clip then drives one property of it,
  // so for that axis `from` and `to` count, not the rect's value.
  Image& arrow = MakeImage(canvas, {.name = name, .rect = rect, .sprite = PointingArrow()});
  arrow.object().transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
  auto& motion = arrow.object().AddComponent<platform::anim::Animation>();
  motion.playAutomatically = true;
  // Out in 0.4 seconds and back in 0.4. Ending on the value it began with lets the loop repeat
  // without a jump.
  motion.AddClip(AnimationClip(name + "Motion", 0.8f)
                     .Loop()
                     .Curve(property, {{0.0f, from}, {0.4f, to}, {0.8f, from}}, Interp::Smooth));
  arrow.object().SetActive(false);
  return arrow.object();
}

// What BuildInstructions hands to Play and WireSteps: the steps manager and the button that starts
// the engine.
struct Instructions {
  Ref<tutorial::TutorialUIManager> steps;
  Button* startButton = nullptr;
};

// The step panels, the START button and the four hints, on a canvas over the driving controls.
Instructions BuildInstructions(Scene& scene) {
  Instructions out;
  Canvas& canvas = MakeCanvas(scene, {.name = "TutorialCanvas", .sortOrder = 7, .fitSafeArea = true});
  SceneObject& root = canvas.object();
  // The manager gets an object of its own in the scene and not one under the canvas, which also
  // lets TutorialKit find it by name.
  auto& steps = scene.CreateObject(std::string(kStepsManagerName)).AddComponent<tutorial::TutorialUIManager>();
  out.steps = steps;
  // The numbers passed here pick the texts, so each field must get the panel of its own step.
  steps.startTheEngineStep = StepPanel(root, 1);
  steps.dragTheGearSliderStep = StepPanel(root, 2);
  steps.pressTheGasStep = StepPanel(root, 3);
  steps.driveStep = StepPanel(root, 4);
  steps.pressTheHandbrakeStep = StepPanel(root, 5);

  // The START button in the middle above the dashboard, where the eye is; it goes once the engine
  // runs.
  out.startButton = &MakeButton(root, {.name = "EngineStartButton",
                                       .rect = {.anchor = Anchor::Bottom, .position = {-30, -330}, .size = {170, 170}},
                                       .style = Style::Danger,
                                       .label = "START",
                                       .fontSize = 44,
                                       .cornerRadius = 85.0f});
  // Over the START button pointing down at it; left of the gear lever sliding up it; over the gas
  // pedal pressing down, with a green pulse on the pedal. The arrows turn about their centres.
  steps.fingerIconStartEngine =
      Pointer(root, "FingerIconStartEngine",
              {.anchor = Anchor::Bottom, .position = {-30, -590}, .size = {140, 140}, .pivot = glm::vec2(0.5f, 0.5f)},
              -90.0f, Property::AnchoredPositionY, -600.0f, -570.0f);
  // Negative y is up from the bottom edge, so −20 to −90 slides the arrow upwards, the way the
  // lever has to be dragged.
  steps.fingerIconDragTheSliderGear = Pointer(
      root, "FingerIconDragTheSliderGear", {.anchor = Anchor::BottomRight, .position = {-730, -20}, .size = {140, 140}},
      0.0f, Property::AnchoredPositionY, -20.0f, -90.0f);
  // From −480 to −445 is downwards, towards the pedal. The −90 degrees turn the arrow from
  // pointing right to pointing down.
  steps.pressTheGasAnimObj = Pointer(
      root, "PressTheGasHint",
      {.anchor = Anchor::BottomRight, .position = {-150, -470}, .size = {140, 140}, .pivot = glm::vec2(0.5f, 0.5f)},
      -90.0f, Property::AnchoredPositionY, -480.0f, -445.0f);
  // It lies on a canvas over the controls, so it must not be a raycast target, or it would take
  // the touches meant for the pedal. Its alpha of 0 is replaced once the clip below plays.
  Image& pulse = MakePanel(root, {.name = "PressTheGasPulse",
                                  .rect = {.anchor = Anchor::BottomRight, .position = {-40, -40}, .size = {220, 350}},
                                  .color = glm::vec4(kGasGreen.r, kGasGreen.g, kGasGreen.b, 0.0f),
                                  .cornerRadius = 36.0f,
                                  .raycastTarget = false});
  auto& glow = pulse.object().AddComponent<platform::anim::Animation>();
  glow.playAutomatically = true;
  // One pulse a second, from 0.05 up to 0.45 and back. The equal ends keep the loop smooth.
  glow.AddClip(AnimationClip("PressTheGasPulse", 1.0f)
                   .Loop()
                   .Alpha({{0.0f, 0.05f}, {0.5f, 0.45f}, {1.0f, 0.05f}}, Interp::Smooth));
  pulse.object().SetActive(false);
  // The gas step has two hints, the arrow and this pulse, and the manager holds a field for each.
  steps.pressTheGasAnimObj2 = pulse.object();
  return out;
}

// ---- The panels ---------------------------------------------------------------------------------

// The tutorial's level-complete panel: what it paid, and the way back to the main menu.
Button& CompletePanel(Scene& scene, const Ref<parking::GameManager>& game, SceneObject*& panel) {
  // Sort order 11 puts this panel over the instructions, which use 7.
  Canvas& canvas = MakeCanvas(scene, {.name = "TutorialPanelsCanvas", .sortOrder = 11, .fitSafeArea = true});
  Card card = MakeCard(canvas.object(), "TutorialCompleteUI", "WELL DONE!", Style::Primary, {1000, 660});
  MakeLabel(*card.card, {.name = "TutorialCompleteSubtitle",
                         .rect = {.anchor = Anchor::Top, .position = {0, 104}, .size = {900, 90}},
                         .text = "You parked your first car! Your reward:",
                         .fontSize = 38,
                         .color = kSoftText});
  RewardBox(*card.card, "TutorialCompleteReward", 210);
  // RewardBox builds its own label, and the text is then replaced with the tutorial's reward. The
  // object names are built from the box's name, so renaming the box without changing these lookups
  // would leave the old text standing.
  if (SceneObject* rubies = card.card->FindChild("TutorialCompleteReward")) {
    if (SceneObject* label = rubies->FindChild("TutorialCompleteRewardRubies"))
      if (auto* text = label->GetComponent<Text>()) text->text = "+5 <sprite=1>";
  }
  // Two results: `panel` receives the whole panel for the caller to use as the level-complete
  // screen, and the returned button is its way out.
  panel = card.panel;
  return CardButton(*card.card, "TutorialMainMenuButton", "MAIN MENU", Style::Primary, {540, 130}, 56,
                    Call(game, &parking::GameManager::ExitGame));
}

// The tutorial's finder on the city's handbrake button: the same look and states, acting on the
// tutorial car's detector, which the button's hold also reaches.
parking::RayFLFind& TutorialHandbrake(SceneObject& button) {
  // BuildParkingCityUi receives this function as its handbrakeFinder, so its signature must fit
  // that field. The finder goes back as the base type the city's UI works with.
  auto& finder = button.AddComponent<tutorial::RayFLForTutorial>();
  if (auto* control = button.GetComponent<Button>()) {
    const Ref<parking::RayFLFind> finderRef(finder);
    // Searches again on each press and release instead of keeping the result, because the car and
    // its marker do not exist yet when the button is wired. If the finder, the marker or the
    // detector is missing, the press does nothing.
    auto detector = [finderRef]() -> tutorial::RayFLTutorial* {
      SceneObject* marker = finderRef ? finderRef->Find(state::kRayFLName) : nullptr;
      return marker != nullptr ? marker->GetComponent<tutorial::RayFLTutorial>() : nullptr;
    };
    control->onPointerDown.Add([detector] {
      if (tutorial::RayFLTutorial* rays = detector()) rays->HandBrakePointerDown();
    });
    // The release gets its own copy of the lookup, so it works without anything remembered from
    // the press.
    control->onPointerUp.Add([detector] {
      if (tutorial::RayFLTutorial* rays = detector()) rays->HandBrakePointerUP();
    });
  }
  return finder;
}

// The engine-start button, the gear lever and the gas pedals move the steps on.
void WireSteps(Scene& scene, const Instructions& ins, const ParkingCityUi& ui) {
  // Nothing here checks which step is showing. The handlers just report what the player did, and
  // the order of the steps is the manager's business.
  const Ref<tutorial::TutorialUIManager> steps = ins.steps;
  const Ref<Button> start(*ins.startButton);
  // The car is found by its tag at the moment of the click, since it is not in the scene while
  // this wiring runs. Hiding the button last means the engine can be started from it just once.
  ins.startButton->onClick.Add([steps, start, &engine = scene.engine()] {
    if (SceneObject* car = engine.FindWithTag(state::kPlayerCarTag)) SetEngineRunning(*car, true);
    if (steps) steps->Step2();
    if (start) start->object().SetActive(false);
  });
  SceneObject* controls = ui.drivingControlsCanvas;
  if (controls == nullptr) return;
  // One drag can report several values above 0.75, so Step3 may be called more than once. At 0.8
  // it is called, at 0.7 it is not.
  if (SceneObject* lever = controls->FindChild("GearLever"))
    if (auto* bar = lever->GetComponent<Scrollbar>())
      bar->onValueChanged.Add([steps](float value) {
        // The top of the lever is D.
        if (steps && value > 0.75f) steps->Step3();
      });
  // Without this component neither kind of gas pedal can be followed, but START and the lever are
  // already wired.
  auto* pedals = controls->GetComponent<driving::OnScreenDriving>();
  if (pedals == nullptr) return;
  if (Slider* gas = pedals->gasSlider.get())
    gas->onValueChanged.Add([steps](float value) {
      if (steps && value > 0.0f) steps->Step4();
    });
  // The push-button pedal raises no event: it is watched.
  const Ref<driving::OnScreenDriving> pedalsRef(*pedals);
  // First checked after 0.1 seconds and then ten times a second. While the pedal is held, Step4 is
  // called on every check, and the checks do not stop once the step has passed.
  ins.steps->InvokeRepeating(
      [steps, pedalsRef] {
        if (steps && pedalsRef && pedalsRef->gasButtonSimple && pedalsRef->gasButtonSimple->held()) steps->Step4();
      },
      0.1, 0.1);
}

// Adds the camera switcher to the pivot. Without both the pivot and the main camera there is
// nothing to switch, and the camera button then gets no handler.
void Views(Scene& scene, SceneObject& bay, const ParkingCityUi& ui) {
  SceneObject* pivot = scene.Find("CameraPivot");
  SceneObject* eye = scene.Find("MainCamera");
  if (pivot == nullptr || eye == nullptr) return;
  auto* rig = pivot->GetComponent<driving::ChaseRig>();
  // The rig is optional: without one, the switcher is still added but has no chase rig to use.
  if (rig != nullptr) rig->bay = bay;
  auto& views = pivot->AddComponent<driving::CameraSwitcher>();
  if (rig != nullptr) views.rig = *rig;
  if (auto* camera = eye->GetComponent<platform::render::Camera>()) views.chaseCamera = *camera;
  // Passed as a function and not as a position, so the switcher can ask for the driver's eye when
  // it needs it.
  views.cockpitEye = cars::DriverEye;
  if (ui.cameraButton != nullptr) {
    const Ref<driving::CameraSwitcher> switcher(views);
    ui.cameraButton->onClick.Add([switcher] {
      if (switcher) switcher->Next();
    });
    // The shortcuts get the same button, so both ways lead to the one handler above.
    if (ui.shortcuts != nullptr) ui.shortcuts->cameraButton = *ui.cameraButton;
  }
}

// ---- The play objects -----------------------------------------------------------------------------

void Play(Scene& scene, std::shared_ptr<city::CitySlot> slot) {
  // A reference into the slot, which stays valid because the shared pointer is held for the whole
  // function.
  const city::City& city = slot->city();
  parkingcity::Gameplay g;
  // The tutorial's detector runs all the time: the bay needs no switch.
  SceneObject& bay = parkingcity::Bay(scene, city, false);
  SceneObject& target = scene.CreateObject(std::string(state::kRouteTargetName));
  SceneObject& managerObject = scene.CreateObject(std::string(state::kParkingManagerName));
  auto& manager = managerObject.AddComponent<tutorial::ParkingManagerTutorial>();
  // The manager works on these two objects, so they are the same ones that are placed just below.
  manager.parkingSpot = bay;
  manager.target = target;
  // Where the manager puts them, from the first frame on.
  bay.transform().SetPosition(tutorial::ParkingManagerTutorial::kBayWS);
  bay.transform().SetEulerAngles(tutorial::ParkingManagerTutorial::kBayEulerDegrees);
  target.transform().SetPosition(tutorial::ParkingManagerTutorial::kTargetWS);
  g.parkingManagerObject = &managerObject;

  // Fills in g.game and g.resetCar, which the UI below reads, so it has to run before
  // BuildParkingCityUi.
  parkingcity::GameAndReset(scene, parkingcity::CityResetArea(city), g);

  // "Park it for me" is free here, to the tutorial's one bay.
  parking::ShowMeManager& showMe = AddShowMe(scene, slot);
  // The helper costs nothing here and is tied to the one place instead of a chosen one. It is set
  // up before the UI, which takes a reference to it.
  showMe.free = true;
  showMe.fixedPlace = kTutorialPlace;
  const Ref<parking::ShowMeManager> showMeRef(showMe);
  // Reuses the city's UI with the tutorial's own parts: TutorialHandbrake supplies the finder, and
  // playing again calls the tutorial manager instead of a city one.
  ParkingCityUi ui = BuildParkingCityUi(scene, {.game = g.game,
                                                .parking = {},
                                                .resetCar = g.resetCar,
                                                .handbrakeFinder = TutorialHandbrake,
                                                .playAgain = Call(Ref<tutorial::ParkingManagerTutorial>(manager),
                                                                  &tutorial::ParkingManagerTutorial::CrashForPrefab),
                                                .showMe = showMeRef});
  // The "show me" button below becomes a child of the drive step's panel, so it appears and
  // disappears with that instruction.
  const Instructions instructions = BuildInstructions(scene);
  // Under the drive step's instruction: watch it done once.
  if (SceneObject* drive = instructions.steps ? instructions.steps->driveStep.get() : nullptr)
    ShowMeButton(*drive, {.anchor = Anchor::Bottom, .position = {0, 120}, .size = {380, 100}}, showMeRef, {});
  SceneObject* complete = nullptr;
  Button& mainMenu = CompletePanel(scene, g.game, complete);
  // The tutorial's panel takes the place of the city's level-complete screen, and its button that
  // of the last enter button. Both swaps must come before Wire, which is given the finished ui.
  ui.levelCompleteUI = complete;
  if (!ui.enterButtons.empty()) ui.enterButtons.back() = &mainMenu;
  parkingcity::Wire(scene, g, ui);
  // Needs the instructions and the city's controls, so it can run only after both have been built.
  WireSteps(scene, instructions, ui);

  const Minimap map = BuildMinimap(scene, bay, city);
  // The same map is used twice, in the corner of the HUD and on the pause panel, and each is
  // skipped if its parent is missing.
  if (ui.hudRoot != nullptr) MinimapCorner(*ui.hudRoot, map);
  if (ui.gamePausedUI != nullptr) PauseMap(*ui.gamePausedUI, map);
  // The car's icon on the map; no route is drawn.
  auto& icon = scene.CreateObject("MinimapIconMover").AddComponent<parking::NavigationDebuggerTutorialScene>();
  // Only the icon is known at this point. Car finds this mover by its object name and adds the
  // player.
  if (map.icon != nullptr) icon.minimapPlayerIcon = *map.icon;
  Views(scene, bay, ui);
  ApplyAccessibility(scene, ui);
}

}  // namespace

city::Pose TutorialStart(const city::City& city) {
  // The bay's route target stands on its driveway with room all round; from there the bay is ahead,
  // a short drive round to its approach and straight in.
  const city::Access& access = city.AccessTo(kTutorialPlace);
  // Starts 0.05 above the surface at the target, so the car settles onto the ground and does not
  // begin inside it. It faces the approach point: if that lay due east of the target, the heading
  // would be 90.
  const glm::vec2 at = Ground(access.targetWS);
  return {.positionWS = {at.x, city.SurfaceHeightAt(at) + 0.05f, at.y},
          .heading = HeadingOf(Ground(access.approachWS) - at)};
}

// Each stage captures the shared pointer by value, so the slot outlives this call. The environment
// needs the start pose, and with it the city, from the very first stage.
void BuildTutorial(platform::SceneStages& stages, std::shared_ptr<city::CitySlot> slot) {
  stages.Add([slot](Scene& scene) { parkingcity::Environment(scene, TutorialStart(slot->city())); });
  city::AddCityStages(stages, slot);
  stages.Add([slot](Scene& scene) { Play(scene, slot); });
  // Last, because the car's kit and its map icon look up objects that Play creates.
  stages.Add([slot](Scene& scene) { Car(scene, slot->city()); });
}

// Makes a fresh slot, so this version shares no city with other loads. Pass a slot to the other
// overload to reuse one.
void BuildTutorial(platform::SceneStages& stages) { BuildTutorial(stages, std::make_shared<city::CitySlot>()); }

}  // namespace content
