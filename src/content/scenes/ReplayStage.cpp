/*
 * Builds everything a replay needs on screen, switched off, and hands back the ReplayScreen that
 * runs it. AddReplayStage creates the screen first, because the buttons made by BuildControls call
 * back into it through a Ref, then fills its fields with the camera, the widgets and the caller's
 * callbacks. The car is not built here: the screen gets a spawnCar function that calls ReplayCar,
 * which instantiates a template fitted out by ReplayKit. Camera and controls canvas are left
 * inactive.
 */
#include "content/scenes/ReplayStage.h"

#include "content/cars/CarTemplate.h"
#include "content/cars/DriveKit.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "parking/ParkingLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/CarController.h"
#include "replay/ReplayCameras.h"
#include "replay/ReplayPlayer.h"
#include "state/Families.h"

namespace content {

using namespace content::ui;
using platform::Ref;
using platform::Scene;
using platform::SceneObject;

namespace {

// The drive kit without a driver: the same body, wheels and tune as the car that was recorded, so
// the replay re-simulates it exactly.
void ReplayKit(SceneObject& root, const cars::CarSpec& spec) {
  // DriveKit has to run first, since the controller looked up below is expected to come from it.
  // That component is only disabled, so the body and wheels stay in place for ReplayPlayer on the
  // same root.
  cars::DriveKit(root, spec);
  root.SetTag("ReplayCar");
  root.SetLayer(kReplayCarLayer);
  if (auto* controller = root.GetComponent<platform::vehicle::CarController>()) controller->SetEnabled(false);
  root.AddComponent<replay::ReplayPlayer>();
}

// Returns an inactive car, or nullptr when no template could be made. Catalogue numbers run from 1
// to kCarCount inclusive, so 0 or kCarCount + 1 is logged and replaced by car 1 instead of failing
// the replay.
SceneObject* ReplayCar(Scene& scene, int car) {
  if (car < 1 || car > state::kCarCount) {
    scene.engine().log().Warn("replay", "no car {} in the catalogue; the replay shows car 1", car);
    car = 1;
  }
  // The template's position is 50 units below the origin, so a new instance does not appear among
  // the streets before it is placed.
  const platform::PrefabRef model = cars::CarTemplate(car, {.kits = {ReplayKit}, .positionWS = {0, -50, 0}});
  if (!model) return nullptr;
  SceneObject& root = scene.Instantiate(*model);
  root.SetName("ReplayCar");
  root.SetActive(false);
  return &root;
}

// Plain pointers that serve only to carry the widgets from BuildControls to AddReplayStage, which
// copies them into the screen's own fields.
struct Controls {
  SceneObject* canvas = nullptr;
  Slider* scrub = nullptr;
  Text* clock = nullptr;
  Text* pauseLabel = nullptr;
};

// Each handler keeps its own copy of the Ref and tests it before calling, so a press with no
// screen behind it does nothing.
Controls BuildControls(Scene& scene, const Ref<replay::ReplayScreen>& screen) {
  Controls c;
  Canvas& canvas = MakeCanvas(scene, {.name = "ReplayCanvas", .sortOrder = 30, .fitSafeArea = true});
  SceneObject& root = canvas.object();
  c.canvas = &root;
  MakeLabel(root, {.name = "ReplayTitle",
                   .rect = {.anchor = Anchor::TopLeft, .position = {48, 36}, .size = {400, 80}},
                   .text = "REPLAY",
                   .fontSize = 64,
                   .color = kGold,
                   .align = TextAlign::Left});
  // The bar's contents are spaced by hand from its left edge: PAUSE covers 30 to 260, 1x 280 to
  // 410, 2x 430 to 560, the scrub bar 600 to 1260 and the clock 1280 to 1540. Widening one means
  // moving those after it; EXIT hangs from the right edge.
  Image& bar = MakePanel(root, {.name = "ReplayBar",
                                .rect = {.anchor = Anchor::StretchBottom, .position = {0, -24}, .size = {-48, 170}},
                                .style = Style::Dark,
                                .cornerRadius = 40});
  SceneObject& b = bar.object();
  Button& pause = MakeButton(b, {.name = "ReplayPauseButton",
                                 .rect = {.anchor = Anchor::Left, .position = {30, 0}, .size = {230, 110}},
                                 .style = Style::Primary,
                                 .label = "PAUSE",
                                 .onClick = [screen] {
                                   if (screen) screen->TogglePause();
                                 }});
  c.pauseLabel = pause.object().GetComponentInChildren<Text>(true);
  MakeButton(b, {.name = "ReplayNormalSpeedButton",
                 .rect = {.anchor = Anchor::Left, .position = {280, 0}, .size = {130, 110}},
                 .style = Style::Secondary,
                 .label = "1x",
                 .onClick = [screen] {
                   if (screen) screen->PlayNormal();
                 }});
  MakeButton(b, {.name = "ReplayFastButton",
                 .rect = {.anchor = Anchor::Left, .position = {430, 0}, .size = {130, 110}},
                 .style = Style::Secondary,
                 .label = "2x",
                 .onClick = [screen] {
                   if (screen) screen->PlayFast();
                 }});
  c.scrub = &MakeSlider(b, {.name = "ReplayScrubBar",
                            .rect = {.anchor = Anchor::Left, .position = {600, 0}, .size = {660, 56}},
                            .style = Style::Accent});
  c.scrub->onValueChanged.Add([screen](float v) {
    if (screen) screen->ScrubTo(v);
  });
  c.clock = &MakeLabel(b, {.name = "ReplayClock",
                           .rect = {.anchor = Anchor::Left, .position = {1280, 0}, .size = {260, 90}},
                           .text = "0:00 / 0:00",
                           .fontSize = 44,
                           .wrap = false});
  MakeButton(b, {.name = "ReplayExitButton",
                 .rect = {.anchor = Anchor::Right, .position = {-30, 0}, .size = {230, 110}},
                 .style = Style::Danger,
                 .label = "EXIT",
                 .onClick = [screen] {
                   if (screen) screen->Exit();
                 }});
  root.SetActive(false);
  return c;
}

}  // namespace

replay::ReplayScreen& AddReplayStage(Scene& scene, const ReplayStageDef& def) {
  // The pairs are switched off on the engine's physics system, not on the car, so this can be done
  // before a car exists. Layers not listed keep their setting towards the replay car.
  if (auto* physics = platform::physics::PhysicsSystem::Of(scene.engine()))
    for (int layer : {parking::kPlayerCarLayer, parking::kTrafficCarLayer, parking::kRedLightVolumeLayer})
      physics->SetLayersCollide(kReplayCarLayer, layer, false);

  SceneObject& holder = scene.CreateObject("ReplayScreen");
  auto& screen = holder.AddComponent<replay::ReplayScreen>();
  const Ref<replay::ReplayScreen> screenRef(screen);

  // The scene is captured by reference, so this function must not be called after the scene is
  // gone. It can return nullptr, which the caller has to expect.
  screen.spawnCar = [&scene](int car) { return ReplayCar(scene, car); };

  SceneObject& eye = scene.CreateObject("ReplayCamera");
  auto& camera = eye.AddComponent<platform::render::Camera>();
  camera.cullingMask = parking::kMainViewMask;
  // Used only when no main camera is given; otherwise depth and far clip are copied from it once,
  // and later changes to that camera do not carry over.
  camera.farClip = 600.0f;
  if (def.mainCamera != nullptr) {
    camera.depth = def.mainCamera->depth;
    camera.farClip = def.mainCamera->farClip;
  }
  screen.replayCamera = camera;
  screen.cameras = eye.AddComponent<replay::ReplayCameras>();
  eye.SetActive(false);

  const Controls controls = BuildControls(scene, screenRef);
  screen.controls = controls.canvas;
  // The scrub bar and clock are set on every path through BuildControls, so they are dereferenced
  // directly. The pause label comes from a component lookup and may be null, hence its check.
  screen.scrubBar = *controls.scrub;
  screen.clockText = *controls.clock;
  if (controls.pauseLabel != nullptr) screen.pauseLabel = *controls.pauseLabel;
  // Null entries are skipped, so a caller may list objects it failed to find.
  for (SceneObject* o : def.hiddenWhileOpen)
    if (o != nullptr) screen.hiddenWhileOpen.push_back(*o);
  if (def.mainCamera != nullptr) screen.mainCamera = *def.mainCamera;
  screen.bayPosition = def.bayPosition;
  screen.liveRecorder = def.liveRecorder;
  screen.onExit = def.onExit;
  return screen;
}

}  // namespace content
