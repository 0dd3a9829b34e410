// Applying the accessibility settings to a built driving scene.

#include "content/scenes/DrivingAccessibility.h"

#include <memory>
#include <string>

#include "content/scenes/ParkingCityUi.h"
#include "content/scenes/SliderPedalsCanvas.h"
#include "content/ui/GamePictures.h"
#include "content/ui/Subtitles.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "driving/ChaseRig.h"
#include "driving/ControlCluster.h"
#include "driving/ControlShortcuts.h"
#include "driving/FollowCamera.h"
#include "driving/HandbrakeHold.h"
#include "driving/HudPalette.h"
#include "driving/OnScreenDriving.h"
#include "driving/ParkingSensors.h"
#include "driving/SoundEffectsManager.h"
#include "driving/WheelIndicator.h"
#include "parking/DrivingFeedback.h"
#include "parking/NavigationDebugger.h"
#include "parking/RouteChevrons.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "state/ContentNames.h"

namespace content {

namespace {

using namespace content::ui;
using platform::Ref;
using platform::Scene;
using platform::SceneObject;

// ---- The colour-safe palette ----------------------------------------------------------------

void RecolourMesh(SceneObject* object, glm::vec4 color, std::optional<glm::vec3> glow = std::nullopt) {
  auto* renderer = object != nullptr ? object->GetComponent<platform::render::MeshRenderer>() : nullptr;
  if (renderer == nullptr || renderer->materials.empty() || !renderer->materials[0]) return;
  // Its own copy: the authored material may be shared.
  auto material = std::make_shared<platform::render::Material>(*renderer->materials[0]);
  material->baseColor = color;
  if (glow) material->emissive = *glow;
  renderer->materials[0] = material;
}

void SensorFigures(SceneObject& hud) {
  SceneObject* gauge = hud.FindChild(driving::ParkingSensors::kGaugeName);
  if (gauge == nullptr) return;
  // Wider, for a figure at the end of each row of bars.
  if (auto* rect = gauge->GetComponent<RectTransform>()) rect->sizeDelta.x += 130.0f;
  for (const bool front : {true, false})
    MakeLabel(*gauge, {.name = front ? "FrontDistance" : "RearDistance",
                       .rect = {.anchor = Anchor::Right, .position = {-18, front ? -28.0f : 28.0f}, .size = {130, 44}},
                       .fontSize = 30,
                       .color = kWhite,
                       .align = TextAlign::Right,
                       .wrap = false});
}

void WheelMarks(SceneObject& hud, const driving::HudPalette& palette) {
  SceneObject* holder = hud.FindChild("WheelIndicator");
  auto* indicator = holder != nullptr ? holder->GetComponent<driving::WheelIndicator>() : nullptr;
  if (indicator == nullptr) return;
  indicator->litColor = palette.wheelIn;
  indicator->unlitColor = palette.wheelOut;
  indicator->bodyColor = palette.body;
  indicator->bodyAllInColor = palette.bodyAllIn;
  // A dark tick on each tyre in the bay, and a large one over the car when all four are.
  for (std::size_t i = 0; i < indicator->wheels.size(); ++i) {
    platform::ui::Image* tyre = indicator->wheels[i].get();
    if (tyre == nullptr) continue;
    const glm::vec2 size = tyre->object().GetComponent<RectTransform>()->sizeDelta;
    Image& tick = MakeImage(tyre->object(), {.name = tyre->object().name() + "Check",
                                             .rect = {.anchor = Anchor::Center, .size = {size.x, size.x}},
                                             .sprite = CheckIcon(),
                                             .color = glm::vec4(0.05f, 0.08f, 0.15f, 1.0f)});
    tick.raycastTarget = false;
    tick.object().SetActive(false);
    indicator->checkMarks[i] = tick.object();
  }
  if (indicator->view) {
    Image& all = MakeImage(*indicator->view, {.name = "WheelIndicatorAllIn",
                                              .rect = {.anchor = Anchor::Center, .size = {64, 64}},
                                              .sprite = CheckIcon(),
                                              .color = glm::vec4(0.0f, 0.35f, 0.65f, 1.0f)});
    all.raycastTarget = false;
    all.object().SetActive(false);
    indicator->allInMark = all.object();
  }
}

void ColourSafe(Scene& scene, const ParkingCityUi& ui) {
  const driving::HudPalette& palette = driving::ColourSafeHudPalette();
  if (ui.hudRoot != nullptr) {
    SensorFigures(*ui.hudRoot);
    WheelMarks(*ui.hudRoot, palette);
  }
  if (SceneObject* arrows = scene.FindIncludingInactive("RouteArrows"))
    if (auto* chevrons = arrows->GetComponent<parking::RouteChevrons>()) chevrons->SetColor(palette.routeArrows);
  if (SceneObject* marker = scene.FindIncludingInactive(state::kRouteGuideMarkerName))
    if (auto* guide = marker->GetComponent<parking::NavigationDebugger>()) guide->c1 = palette.routeLine;
  if (SceneObject* bay = scene.FindIncludingInactive(state::kParkingBayName)) {
    RecolourMesh(bay->FindChild("BayMarking"), palette.bayLine, palette.bayLineGlow);
    RecolourMesh(bay->FindChild("BayFill"), palette.bayFill);
    RecolourMesh(bay->FindChild("BayBeacon"), palette.bayBeacon);
  }
}

// ---- The one-handed layout ------------------------------------------------------------------

constexpr glm::vec2 kClusterBox{640.0f, 640.0f};

// The room the HUD's layout needs, in layout units: the top row (buttons, crash counter, balances)
// across, and the corner map over the wheel down. A larger interface size grows the HUD only as far
// as the screen keeps this room; the one-handed layout, with the wheel away from the map, needs less.
constexpr glm::vec2 kHudRoom{1600.0f, 1060.0f};
constexpr glm::vec2 kOneHandedHudRoom{1600.0f, 900.0f};
constexpr glm::vec2 kPanelsRoom{1000.0f, 720.0f};

void NeedsRoom(SceneObject* canvasObject, glm::vec2 units) {
  if (canvasObject == nullptr) return;
  if (auto* canvas = canvasObject->GetComponent<platform::ui::Canvas>()) canvas->minPlayerUnits = units;
}

// `x` in from the hand's edge of the box, `y` up from its bottom, to the control's outer corner.
RectDef InBox(bool right, float x, float y, glm::vec2 size) {
  return {.anchor = right ? Anchor::BottomRight : Anchor::BottomLeft, .position = {right ? -x : x, -y}, .size = size};
}

void Place(SceneObject* control, SceneObject& box, const RectDef& rect) {
  if (control == nullptr) return;
  control->transform().SetParent(&box.transform(), false);
  if (auto* rt = control->GetComponent<RectTransform>()) ApplyRect(*rt, rect);
}

void MoveTo(SceneObject* object, const RectDef& rect) {
  if (object == nullptr) return;
  if (auto* rt = object->GetComponent<RectTransform>()) ApplyRect(*rt, rect);
}

}  // namespace

void OneHandedLayout(SceneObject& canvas, SceneObject* hudRoot, bool right) {
  Scene& scene = canvas.scene();
  SceneObject& box = scene.CreateObject("OneHandedControls", &canvas);
  ApplyRect(box.AddComponent<RectTransform>(), InBox(right, 12, 12, kClusterBox));
  auto& fit = box.AddComponent<driving::ControlCluster>();
  fit.box = kClusterBox;
  fit.maxWidthShare = 0.48f;  // the other half holds the dial and the back-up picture
  const auto find = [&canvas](std::string_view name) { return canvas.FindChild(name); };
  // The pedals at the edge under the thumb, the gear lever beside them; the handbrake over the gas,
  // the wheel (or the steering buttons) inside, over the brake and the lever.
  Place(find("GasPedal"), box, InBox(right, 20, 20, {170, 300}));
  Place(find("GasSlider"), box, InBox(right, 20, 20, {170, 300}));
  Place(find("BrakePedal"), box, InBox(right, 210, 20, {210, 210}));
  Place(find("BrakeSlider"), box, InBox(right, 210, 20, {210, 210}));
  Place(find("GearLever"), box, InBox(right, 440, 20, {150, 172}));
  Place(find(state::kHandbrakeButtonName), box, InBox(right, 20, 340, {230, 170}));
  constexpr float kWheel = 300.0f;
  Place(find("SteeringWheel"), box, InBox(right, 310, 250, {kWheel, kWheel}));
  if (auto* driving = canvas.GetComponent<driving::OnScreenDriving>())
    driving->wheelMarkRadius = kWheel * kWheelRimRadius;
  // Left stays left of right whichever hand drives.
  Place(find("SteerRightButton"), box, InBox(right, right ? 310.0f : 460.0f, 320, {140, 140}));
  Place(find("SteerLeftButton"), box, InBox(right, right ? 460.0f : 310.0f, 320, {140, 140}));
  // The finger above the handbrake, pointing down at it.
  if (SceneObject* finger = find(state::kFingerPointingIconName)) {
    Place(finger, box, InBox(right, 80, 525, {110, 110}));
    finger->transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    if (auto* nudge = finger->GetComponent<platform::anim::Animation>())
      nudge->AddClip(platform::anim::AnimationClip("FingerPointingNudge", 0.7f)
                         .Loop()
                         .Curve(platform::anim::Property::AnchoredPositionY,
                                {{0.0f, -525.0f}, {0.35f, -505.0f}, {0.7f, -525.0f}}, platform::anim::Interp::Smooth));
  }
  // On the right the box stays under the balances; on the left, under the corner map.
  fit.topReserve = right ? 270.0f : 600.0f;
  // The speed dial and its gear row, and the back-up picture, on the other side.
  const Anchor bottom = right ? Anchor::BottomLeft : Anchor::BottomRight;
  const float side = right ? 1.0f : -1.0f;
  if (hudRoot != nullptr)
    MoveTo(hudRoot->FindChild("GaugesUI"), {.anchor = bottom, .position = {40 * side, -16}, .size = {256, 256}});
  MoveTo(find("DashboardGears"), {.anchor = bottom, .position = {83 * side, -272}, .size = {170, 46}});
  // Smaller, beside the dial, so the two fit in the half the box leaves.
  if (SceneObject* view = find("BackUpCameraView")) {
    constexpr glm::vec2 kPicture{224.0f, 126.0f};
    MoveTo(view, {.anchor = bottom, .position = {306 * side, -16}, .size = kPicture + glm::vec2(16, 16)});
    MoveTo(view->FindChild("BackUpCameraImage"), {.anchor = Anchor::Center, .size = kPicture});
    if (SceneObject* caption = view->FindChild("BackUpCameraCaption")) caption->SetActive(false);
  }
}

void ApplyOneHandedSliderControls(Scene& scene, const SliderPedalsCanvas& controls) {
  const menus::AccessibilitySettings settings = menus::SavedAccessibility(scene.engine().prefs());
  if (settings.oneHanded == menus::OneHandedLayout::Off || controls.canvas == nullptr) return;
  const bool right = settings.oneHanded == menus::OneHandedLayout::Right;
  NeedsRoom(controls.canvas, kOneHandedHudRoom);  // the same scale as the controls beside them
  SceneObject& box = scene.CreateObject("OneHandedSliderControls", controls.canvas);
  ApplyRect(box.AddComponent<RectTransform>(), InBox(right, 12, 12, kClusterBox));
  auto& fit = box.AddComponent<driving::ControlCluster>();
  fit.box = kClusterBox;
  fit.maxWidthShare = 0.48f;
  fit.topReserve = right ? 270.0f : 600.0f;
  const auto place = [&box](platform::ui::Selectable* control, const RectDef& rect) {
    if (control != nullptr) Place(&control->object(), box, rect);
  };
  place(controls.gasSlider, InBox(right, 20, 20, {170, 300}));
  place(controls.brakeSlider, InBox(right, 210, 20, {210, 210}));
  place(controls.gearSlider, InBox(right, 500, 20, {90, 170}));
  place(controls.brakeButton, InBox(right, 20, 525, {230, 100}));
}

void ApplyAccessibility(Scene& scene, const ParkingCityUi& ui) {
  ApplyAccessibility(scene, ui, menus::SavedAccessibility(scene.engine().prefs(), &scene.engine().log()));
}

void ApplyAccessibility(Scene& scene, const ParkingCityUi& ui, const menus::AccessibilitySettings& settings) {
  platform::Engine& engine = scene.engine();
  if (auto* uiSystem = platform::ui::UiSystem::Of(engine)) uiSystem->SetPlayerScale(settings.uiScale());

  if (settings.colourSafePalette) ColourSafe(scene, ui);

  const bool oneHanded = settings.oneHanded != menus::OneHandedLayout::Off && ui.drivingControlsCanvas != nullptr;
  if (oneHanded)
    OneHandedLayout(*ui.drivingControlsCanvas, ui.hudRoot, settings.oneHanded == menus::OneHandedLayout::Right);
  // The HUD and the controls keep one scale, so the dashboard's gear row stays over the dial.
  const glm::vec2 room = oneHanded ? kOneHandedHudRoom : kHudRoom;
  NeedsRoom(ui.hudRoot, room);
  NeedsRoom(ui.drivingControlsCanvas, room);
  if (ui.levelCompleteUI != nullptr)
    if (platform::Transform* panels = ui.levelCompleteUI->transform().parent())
      NeedsRoom(&panels->object(), kPanelsRoom);

  if (ui.handbrakeButton != nullptr)
    if (auto* mode = ui.handbrakeButton->object().GetComponent<driving::HandbrakeHold>()) {
      mode->hold = settings.handbrakeHold;
      if (ui.shortcuts != nullptr) {
        const Ref<driving::ControlShortcuts> keys(*ui.shortcuts);
        const Ref<platform::ui::Button> button(*ui.handbrakeButton);
        mode->canPress = [keys, button] { return keys && button && keys->CanPress(*button); };
      }
    }

  for (const char* name : {"CameraPivot", "MainCamera"})
    if (SceneObject* camera = scene.FindIncludingInactive(name)) {
      if (auto* rig = camera->GetComponent<driving::ChaseRig>()) rig->reducedMotion = settings.reducedCameraMotion;
      if (auto* chase = camera->GetComponent<driving::FollowCamera>())
        chase->reducedMotion = settings.reducedCameraMotion;
    }

  // The hit's thud and rumble, and the flash's rumble.
  SceneObject& feedbackObject = scene.CreateObject("DrivingFeedback");
  auto& feedback = feedbackObject.AddComponent<parking::DrivingFeedback>();
  auto& thud = feedbackObject.AddComponent<platform::audio::AudioSource>();
  thud.UseClip(platform::audio::ClipLibrary::kCrashThud);
  thud.volume = 0.9f;
  feedback.crashSound = thud;
  feedback.rumbleOn = settings.controllerRumble;
  if (ui.speedCameras.flashImage != nullptr) feedback.speedCameraFlash = *ui.speedCameras.flashImage;

  if (!settings.subtitles) return;
  driving::SoundCaptions& captions = MakeSubtitles(scene);
  const auto playing = [](Ref<platform::audio::AudioSource> source,
                          std::string caption) -> driving::SoundCaptions::Cue {
    return [source, caption] { return source && source->isPlaying() ? caption : std::string(); };
  };
  if (ui.hudRoot != nullptr)
    if (auto* sounds = ui.hudRoot->GetComponent<driving::SoundEffectsManager>())
      captions.cues.push_back(playing(sounds->blinkersAudioSource, "[blinker ticking]"));
  // The sensors ride on the car, which comes later: looked up by its tag while there is none.
  captions.cues.push_back([&scene, sensors = std::make_shared<Ref<driving::ParkingSensors>>()]() -> std::string {
    if (!*sensors)
      if (SceneObject* car = scene.FindWithTag(state::kPlayerCarTag))
        if (auto* found = car->GetComponent<driving::ParkingSensors>()) *sensors = *found;
    const driving::ParkingSensors* s = sensors->get();
    if (s == nullptr || !s->beeper || !s->beeper->isPlaying()) return {};
    const std::optional<float> interval = s->beepInterval();
    if (interval && *interval == 0.0f) return "[parking sensor: steady tone]";
    return interval && *interval < 0.4f ? "[parking sensor: beeping faster]" : "[parking sensor: beeping]";
  });
  captions.cues.push_back(playing(ui.speedCameras.flashSound, "[speed camera flash]"));
  captions.cues.push_back(playing(feedback.crashSound, "[crash]"));
}

}  // namespace content
