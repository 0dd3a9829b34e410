// The parking city's HUD, driving controls and panels: layout, generated pictures and button wiring.
// Layout units are pixels of a 1920x1080 reference screen; everything hangs off a screen edge or
// corner so wider or squarer screens only move things apart.

#include "content/scenes/ParkingCityUi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/cars/CarMaterials.h"
#include "content/cars/CarModels.h"
#include "content/scenes/AdOffers.h"
#include "content/scenes/ShowMeUi.h"
#include "content/ui/GamePictures.h"
#include "content/ui/GameWidgets.h"
#include "content/ui/RedLightMessage.h"
#include "content/ui/SpeedTicket.h"
#include "content/ui/SpeedometerDial.h"
#include "content/ui/SteeringWheelPictures.h"
#include "content/ui/Theme.h"
#include "content/ui/WheelIndicatorPanel.h"
#include "content/ui/Widgets.h"
#include "customize/SteeringWheelChange.h"
#include "driving/BackUpGuideLines.h"
#include "driving/BlinkerPlay.h"
#include "driving/BrakeLightSwitch.h"
#include "driving/CarLights.h"
#include "driving/ControlShortcuts.h"
#include "driving/DriveHud.h"
#include "driving/GearLever.h"
#include "driving/HandbrakeHold.h"
#include "driving/OnScreenDriving.h"
#include "driving/SoundEffectsManager.h"
#include "driving/WheelAndPedals.h"
#include "parking/GameManager.h"
#include "parking/GameOverAnimations.h"
#include "parking/ParkingManager.h"
#include "parking/PauseMenuButtonScript.h"
#include "parking/RayFLFind.h"
#include "parking/RayScript.h"
#include "parking/RedLightCollision.h"
#include "parking/ResetCarManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Call.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/vehicle/HandbrakeControl.h"
#include "state/AdCurrencyTextUpdated.h"
#include "state/ContentNames.h"
#include "state/MoneyManagerScript.h"

namespace content {

namespace {

using namespace platform::ui;
using namespace content::ui;
using platform::Call;
using platform::Calls;
using platform::Ref;
using platform::Scene;
using platform::SceneObject;
using platform::render::ImageRef;

// ---- Building blocks --------------------------------------------------------------------------

// ---- The HUD ----------------------------------------------------------------------------------

struct Hud {
  Button* pauseButton = nullptr;
  parking::PauseMenuButtonScript* pauseScript = nullptr;
  Button* resetButton = nullptr;
  Button* cameraButton = nullptr;
  SceneObject* gauges = nullptr;
  Ref<platform::anim::Animation> crashTextAnim;
  Ref<state::AdCurrencyTextUpdated> wallet;
  driving::ControlShortcuts* shortcuts = nullptr;
  SceneObject* recoveryMessage = nullptr;
  city::SpeedCameraHud speedCameras;
  city::RedLightHud redLights;
  SceneObject* root = nullptr;
};

Hud BuildHud(Scene& scene, const ParkingCityActions& managers) {
  Hud hud;
  Canvas& canvas = MakeCanvas(scene, {.name = "HudCanvas", .fitSafeArea = true});
  SceneObject& root = canvas.object();
  hud.root = &root;

  // Pause, top left: two white bars. Pausing also frees the minimap where the scene has one.
  Button& pause = MakeButton(root, {.name = "PauseButton",
                                    .rect = {.anchor = Anchor::TopLeft, .position = {40, 36}, .size = {120, 120}},
                                    .style = Style::Dark,
                                    .cornerRadius = kHudButtonRadius});
  for (float x : {-17.0f, 17.0f})
    MakePanel(FaceOf(pause), {.name = "PauseBar",
                              .rect = {.anchor = Anchor::Center, .position = {x, 0}, .size = {20, 58}},
                              .color = kWhite,
                              .cornerRadius = 6.0f,
                              .raycastTarget = false});
  auto& pauseScript = pause.object().AddComponent<parking::PauseMenuButtonScript>();
  hud.pauseScript = &pauseScript;
  const Ref<parking::PauseMenuButtonScript> pauseRef(pauseScript);
  const Ref<parking::GameManager> game = managers.game;
  pause.onClick.Add([pauseRef, game] {
    if (pauseRef) pauseRef->PauseMenuButton();
    if (game && game->Find(state::kMinimapCameraName) != nullptr) game->PauseMenu2();
  });
  hud.pauseButton = &pause;

  const Ref<parking::ResetCarManager> resetCar = managers.resetCar;
  Button& reset = MakeButton(root, {.name = "ResetButton",
                                    .rect = {.anchor = Anchor::TopLeft, .position = {180, 36}, .size = {290, 120}},
                                    .style = Style::Dark,
                                    .label = "RESET",
                                    .fontSize = 42,
                                    .icon = ResetIcon(),
                                    .cornerRadius = kHudButtonRadius,
                                    .onClick = Call(resetCar, &parking::ResetCarManager::ResetCar)});
  hud.resetButton = &reset;

  // The view: chase, cockpit, from above; the scene binds it to its camera switcher.
  hud.cameraButton = &MakeButton(root, {.name = "CameraButton",
                                        .rect = {.anchor = Anchor::TopLeft, .position = {490, 36}, .size = {120, 120}},
                                        .style = Style::Dark,
                                        .icon = CameraIcon(),
                                        .cornerRadius = kHudButtonRadius});

  // The crash counter, top centre; CrashManager writes "n/3" and plays the pulse on each hit.
  Image& hits = Glass(root, "CrashPanel", {.anchor = Anchor::Top, .position = {0, 36}, .size = {320, 110}}, 55.0f);
  MakeLabel(hits.object(), {.name = "CrashCaption",
                            .rect = {.anchor = Anchor::Left, .position = {34, 0}, .size = {120, 60}},
                            .text = "HITS",
                            .fontSize = 36,
                            .color = kHitRed,
                            .align = TextAlign::Left,
                            .wrap = false});
  Text& crashText =
      MakeLabel(hits.object(), {.name = std::string(state::kCrashTextName),
                                .rect = {.anchor = Anchor::Center, .position = {62, 0}, .size = {150, 90}},
                                .text = "0/3",
                                .fontSize = 66,
                                .wrap = false});
  auto& pulse = crashText.object().AddComponent<platform::anim::Animation>();
  pulse.AddClip(
      platform::anim::AnimationClip(std::string(state::kCrashTextClip), 0.45f)
          .Scale({{0.0f, {1, 1, 1}}, {0.12f, {1.45f, 1.45f, 1}}, {0.45f, {1, 1, 1}}}, platform::anim::Interp::Smooth)
          .Color({{0.0f, kWhite}, {0.12f, kHitRed}, {0.45f, kWhite}}));
  hud.crashTextAnim = pulse;

  // Balances, top right, one above the other so a 4:3 screen still has room for the counter:
  // written when the scene starts and refreshed on request.
  Text& money = WalletPill(root, "MoneyText", {-40, 36}, CoinIcon());
  Text& rubies = WalletPill(root, "RubiesText", {-40, 148}, RubyIcon());
  auto& shown = root.AddComponent<state::MoneyManagerScript>();
  shown.moneyText = money;
  shown.rubiesText = rubies;
  auto& refresh = root.AddComponent<state::AdCurrencyTextUpdated>();
  refresh.moneyText = money;
  refresh.rubiesText = rubies;
  hud.wallet = refresh;
  hud.speedCameras.wallet = refresh;

  // Speed, bottom centre between the wheel and the pedals (a little to the left, clear of the finger
  // that points at the handbrake on a 4:3 screen): a needle dial with a digital readout.
  SceneObject& gauges = MakePanel(root, {.name = "GaugesUI",
                                         .rect = {.anchor = Anchor::Bottom, .position = {-30, -16}, .size = {256, 256}},
                                         .color = glm::vec4(0.0f),
                                         .raycastTarget = false})
                            .object();
  driving::Speedometer& dial = MakeSpeedometerDial(gauges, {.rect = {.anchor = Anchor::Center, .size = {256, 256}}});
  gauges.AddComponent<driving::DriveHud>().speedometer = dial;
  hud.gauges = &gauges;

  // Right of the corner map: the car from above, each tyre lit as it stands in the bay, shown while
  // the parking detector runs, so the player sees which wheel is still out.
  MakeWheelIndicatorPanel(root, {}).readDetector =
      [](SceneObject& rayFL) -> std::optional<driving::WheelIndicator::Reading> {
    const auto* detector = rayFL.GetComponent<parking::RayScript>();
    if (detector == nullptr) return std::nullopt;
    return driving::WheelIndicator::Reading{
        .detecting = detector->invokeRayFLint == 1,
        .in = {detector->xFL == 1.0f, detector->xFR == 1.0f, detector->xRL == 1.0f, detector->xRR == 1.0f}};
  };

  // The parking sensors' gauge under the counter, shown while something is near a bumper: a row of
  // bars for the front and one for the rear, green far to red near (the car's sensors light them).
  Image& sensors = Glass(root, "SensorGauge", {.anchor = Anchor::Top, .position = {0, 158}, .size = {380, 124}}, 30.0f);
  for (int row = 0; row < 2; ++row) {
    const float y = row == 0 ? -28.0f : 28.0f;
    MakeLabel(sensors.object(), {.name = row == 0 ? "SensorFrontCaption" : "SensorRearCaption",
                                 .rect = {.anchor = Anchor::Left, .position = {22, y}, .size = {110, 44}},
                                 .text = row == 0 ? "FRONT" : "REAR",
                                 .fontSize = 28,
                                 .color = kSoftText,
                                 .align = TextAlign::Left,
                                 .wrap = false});
    for (int bar = 0; bar < 4; ++bar)
      MakePanel(sensors.object(), {.name = std::string(row == 0 ? "FrontBar" : "RearBar") + std::to_string(bar),
                                   .rect = {.anchor = Anchor::Left,
                                            .position = {140.0f + 56.0f * static_cast<float>(bar), y},
                                            .size = {46, 22.0f + 6.0f * static_cast<float>(bar)}},
                                   .color = glm::vec4(1.0f, 1.0f, 1.0f, 0.16f),
                                   .cornerRadius = 6.0f,
                                   .raycastTarget = false});
  }

  sensors.object().SetActive(false);

  // A short notice under the counter when the car is put back on the road (hidden until then).
  Image& recovered =
      Glass(root, "RecoveryMessage", {.anchor = Anchor::Top, .position = {0, 296}, .size = {560, 96}}, 40.0f);
  MakeLabel(recovered.object(), {.name = "RecoveryText",
                                 .rect = {.anchor = Anchor::Center, .size = {520, 80}},
                                 .text = "Back on the road",
                                 .fontSize = 46,
                                 .wrap = false});
  hud.recoveryMessage = &recovered.object();

  // What a speed camera shows when it fines the car: the flash over the whole screen, the driving
  // controls too (but under the panels), one of the three tickets over it, and the flash's sound. All
  // hidden until a camera shows them.
  SceneObject& fines = MakeCanvas(scene, {.name = "SpeedCameraCanvas", .sortOrder = 7}).object();
  hud.speedCameras.flashImage = &MakeSpeedCameraFlash(fines);  // first, so the ticket reads over it
  hud.speedCameras.ticket300 = &MakeSpeedTicket(fines, "SpeedTicket300", 300);
  hud.speedCameras.ticket500 = &MakeSpeedTicket(fines, "SpeedTicket500", 500);
  hud.speedCameras.ticket700 = &MakeSpeedTicket(fines, "SpeedTicket700", 700);
  auto& flashSound = scene.CreateObject("SpeedCameraFlashSound", &fines).AddComponent<platform::audio::AudioSource>();
  flashSound.UseClip(platform::audio::ClipLibrary::kCameraFlash);
  hud.speedCameras.flashSound = flashSound;

  // What running a red light shows: its message on a canvas of its own over the driving controls
  // (under the panels), hidden until then; the red light also writes the counter and the wallet.
  SceneObject& redLights = MakeCanvas(scene, {.name = "RedLightCanvas", .sortOrder = 8}).object();
  hud.redLights.message = &MakeRedLightMessage(redLights, parking::RedLightCollision::kFine);
  hud.redLights.crashText = crashText;
  hud.redLights.wallet = refresh;

  hud.shortcuts = &root.AddComponent<driving::ControlShortcuts>();
  return hud;
}

// ---- The driving controls ---------------------------------------------------------------------

struct Controls {
  SceneObject* canvas = nullptr;
  Button* handbrake = nullptr;
  SceneObject* fingerIcon = nullptr;
  Scrollbar* gearLever = nullptr;
};

// One lit letter of a gear row: a dim letter always there, the lit one over it shown for its gear.
SceneObject& GearMark(SceneObject& parent, const std::string& name, const std::string& letter, const RectDef& rect,
                      float fontSize) {
  MakeLabel(parent, {.name = name + "Dim",
                     .rect = rect,
                     .text = letter,
                     .fontSize = fontSize,
                     .color = glm::vec4(kSoftText.r, kSoftText.g, kSoftText.b, 0.45f),
                     .wrap = false});
  Text& lit = MakeLabel(
      parent, {.name = name, .rect = rect, .text = letter, .fontSize = fontSize, .color = kGold, .wrap = false});
  lit.object().SetActive(false);  // nothing is lit until the lever first moves
  return lit.object();
}

// The gear lever between the speed dial and the brake pedal: D at the top, P, R at the bottom, the
// grip on the current position; the dashboard row of R P D above the dial; and the back-up picture,
// framed, top right under the balances, with its guide lines.
Scrollbar& GearControls(SceneObject& canvas) {
  // Low enough to pass under the blinker buttons, which close in on it on a 4:3 screen.
  constexpr glm::vec2 kLeverSize{150.0f, 172.0f};
  Scrollbar& lever =
      MakeScrollbar(canvas, {.name = "GearLever",
                             .rect = {.anchor = Anchor::BottomRight, .position = {-575, -16}, .size = kLeverSize},
                             .direction = ScrollbarDirection::BottomToTop,
                             .value = 0.0f,
                             .size = 1.0f / 3.0f,
                             .steps = 3});
  SceneObject& object = lever.object();
  Image& track = *object.GetComponent<Image>();
  track.color = kHudGlass;
  track.cornerRadius = 28.0f;
  if (Graphic* grip = lever.targetGraphic.get()) {
    grip->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.16f);
    if (auto* gripImage = dynamic_cast<Image*>(grip)) gripImage->cornerRadius = 20.0f;
  }
  auto& gears = object.AddComponent<driving::GearLever>();
  // Until the player takes it, the lever shows the automatic gearbox's gear (keys and pedals drive).
  gears.followAutomaticGearbox = true;
  const float third = kLeverSize.y / 3.0f;
  const auto slot = [third](int fromTop) {
    return RectDef{.anchor = Anchor::Top,
                   .position = {0, third * static_cast<float>(fromTop) + 2.0f},
                   .size = {110, third - 4.0f}};
  };
  gears.transmissionDrive = GearMark(object, "TransmissionDrive", "D", slot(0), 46);
  gears.transmissionPark = GearMark(object, "TransmissionPark", "P", slot(1), 46);
  gears.transmissionReverse = GearMark(object, "TransmissionReverse", "R", slot(2), 46);

  // The dashboard row, just above the dial.
  SceneObject& row = MakePanel(canvas, {.name = "DashboardGears",
                                        .rect = {.anchor = Anchor::Bottom, .position = {-30, -272}, .size = {170, 46}},
                                        .color = kHudGlass,
                                        .cornerRadius = 23.0f,
                                        .raycastTarget = false})
                         .object();
  const auto cell = [](int i) {
    return RectDef{.anchor = Anchor::Center, .position = {-50.0f + 50.0f * static_cast<float>(i), 0}, .size = {46, 46}};
  };
  gears.transmissionReverseDashboard = GearMark(row, "TransmissionReverseDashboard", "R", cell(0), 34);
  gears.transmissionParkDashboard = GearMark(row, "TransmissionParkDashboard", "P", cell(1), 34);
  gears.transmissionDriveDashboard = GearMark(row, "TransmissionDriveDashboard", "D", cell(2), 34);

  // The back-up picture: a small texture (the camera draws only while it shows), framed.
  constexpr glm::vec2 kViewSize{352.0f, 198.0f};  // 16:9, clear of the handbrake on a 20:9 phone
  Image& frame =
      Glass(canvas, "BackUpCameraView",
            {.anchor = Anchor::TopRight, .position = {-40, 258}, .size = kViewSize + glm::vec2(16, 16)}, 22.0f);
  Image& picture = MakeImage(
      frame.object(),
      {.name = "BackUpCameraImage", .rect = {.anchor = Anchor::Center, .size = kViewSize}, .preserveAspect = false});
  picture.renderTexture =
      std::make_shared<platform::render::RenderTexture>(platform::render::RenderTexture{.width = 320, .height = 180});
  picture.cornerRadius = 14.0f;
  picture.clipChildren = true;
  auto& lines = picture.object().AddComponent<driving::BackUpGuideLines>();
  lines.view = *picture.object().GetComponent<RectTransform>();
  static constexpr glm::vec4 kBandColours[] = {
      {0.96f, 0.26f, 0.22f, 0.95f}, {1.0f, 0.84f, 0.20f, 0.95f}, {0.25f, 0.90f, 0.40f, 0.95f}};
  for (int i = 0; i < driving::BackUpGuideLines::kSegmentCount; ++i) {
    Image& segment = MakePanel(picture.object(), {.name = "GuideLine",
                                                  .rect = {.anchor = Anchor::Center, .size = {10, lines.lineWidth}},
                                                  .color = kBandColours[driving::BackUpGuideLines::BandOf(i)],
                                                  .cornerRadius = lines.lineWidth * 0.5f,
                                                  .raycastTarget = false});
    lines.segments.push_back(*segment.object().GetComponent<RectTransform>());
  }
  MakeLabel(frame.object(), {.name = "BackUpCameraCaption",
                             .rect = {.anchor = Anchor::TopLeft, .position = {22, 14}, .size = {200, 40}},
                             .text = "REAR VIEW",
                             .fontSize = 28,
                             .color = kWhite,
                             .align = TextAlign::Left,
                             .wrap = false});
  gears.backUpCameraImage = frame.object();
  return lever;
}

Button& HandbrakeButton(SceneObject& canvas, const ParkingCityActions& actions) {
  Button& button =
      MakeButton(canvas, {.name = std::string(state::kHandbrakeButtonName),
                          .rect = {.anchor = Anchor::BottomRight, .position = {-290, -310}, .size = {230, 180}},
                          .style = Style::Dark,
                          .cornerRadius = 34.0f});
  SceneObject& object = button.object();
  SceneObject& face = FaceOf(button);
  // A red glow behind the symbol, invisible until the pressed clip pulses it.
  MakePanel(face, {.name = "HandbrakeGlow",
                   .rect = {.anchor = Anchor::Stretch, .size = {-12, -12}},
                   .color = glm::vec4(kBrakeRed.r, kBrakeRed.g, kBrakeRed.b, 0.0f),
                   .cornerRadius = 30.0f,
                   .raycastTarget = false});
  Image& symbol = MakeImage(face, {.name = "HandbrakePressedState",
                                   .rect = {.anchor = Anchor::Top, .position = {0, 10}, .size = {118, 118}},
                                   .sprite = HandbrakeSymbol()});
  MakeLabel(face, {.name = "HandbrakeLabel",
                   .rect = {.anchor = Anchor::Bottom, .position = {0, -10}, .size = {220, 40}},
                   .text = "HANDBRAKE",
                   .fontSize = 30,
                   .color = kSoftText,
                   .wrap = false});

  object.AddComponent<platform::vehicle::HandbrakeControl>();
  auto& clip = object.AddComponent<platform::anim::Animation>();
  clip.AddClip(platform::anim::AnimationClip(std::string(state::kHandbrakePressedClip), 0.9f)
                   .Loop()
                   .Alpha({{0.0f, 0.0f}, {0.45f, 0.45f}, {0.9f, 0.0f}}, platform::anim::Interp::Smooth, "HandbrakeGlow")
                   .Scale({{0.0f, {1, 1, 1}}, {0.45f, {1.1f, 1.1f, 1}}, {0.9f, {1, 1, 1}}},
                          platform::anim::Interp::Smooth, "HandbrakePressedState"));

  auto& finder = actions.handbrakeFinder ? actions.handbrakeFinder(object) : object.AddComponent<parking::RayFLFind>();
  finder.handbrakeControl = object;
  finder.drivingControlsCanvas = canvas;
  finder.HandbrakePressedState = symbol.object();
  finder.HandbrakeButtonAnim = clip;
  const Ref<parking::RayFLFind> finderRef(finder);
  // A press flips the button through the handbrake's mode (toggled, or held while pressed), which the
  // saved setting chooses when the scene is built.
  auto& mode = object.AddComponent<driving::HandbrakeHold>();
  mode.toggle = Calls(Call(finderRef, &parking::RayFLFind::RayFromPrefab),
                      Call(finderRef, &parking::RayFLFind::HandBrakeActivation));
  mode.isOn = [finderRef] { return finderRef && finderRef->isPressedInt == 1; };
  const Ref<driving::HandbrakeHold> modeRef(mode);
  button.onClick.Add(Call(modeRef, &driving::HandbrakeHold::Clicked));
  button.onPointerDown.Add(Call(modeRef, &driving::HandbrakeHold::PressStarted));
  button.onPointerUp.Add(Call(modeRef, &driving::HandbrakeHold::PressEnded));
  // Held, the handbrake also bites through the detector's pointer operations, while the car exists.
  auto detector = [finderRef]() -> parking::RayScript* {
    SceneObject* marker = finderRef ? finderRef->Find(state::kRayFLName) : nullptr;
    return marker != nullptr ? marker->GetComponent<parking::RayScript>() : nullptr;
  };
  button.onPointerDown.Add([detector] {
    if (parking::RayScript* rays = detector()) rays->HandBrakePointerDown();
  });
  button.onPointerUp.Add([detector] {
    if (parking::RayScript* rays = detector()) rays->HandBrakePointerUP();
  });
  return button;
}

Controls BuildDrivingControls(Scene& scene, const ParkingCityActions& actions) {
  Controls controls;
  Canvas& canvas =
      MakeCanvas(scene, {.name = std::string(state::kDrivingControlsCanvasName), .sortOrder = 5, .fitSafeArea = true});
  SceneObject& root = canvas.object();
  controls.canvas = &root;
  auto& driving = root.AddComponent<driving::OnScreenDriving>();

  // The steering wheel, bottom left under the left thumb.
  constexpr float kWheelSize = 440.0f;
  Image& wheelBase =
      MakePanel(root, {.name = "SteeringWheel",
                       .rect = {.anchor = Anchor::BottomLeft, .position = {60, -50}, .size = {kWheelSize, kWheelSize}},
                       .color = glm::vec4(0.02f, 0.03f, 0.06f, 0.30f),
                       .cornerRadius = kWheelSize * 0.5f});
  Image& wheelImage = MakeImage(
      wheelBase.object(),
      {.name = "SteeringWheelImage", .rect = {.anchor = Anchor::Stretch, .size = {0, 0}}, .sprite = WheelPicture()});
  // The driven car's own wheel replaces the authored one when the controls start.
  auto& wheelChange = wheelImage.object().AddComponent<customize::SteeringWheelChange>();
  for (std::size_t i = 0; i < customize::SteeringWheelChange::kPictureCount; ++i)
    wheelChange.*
        customize::SteeringWheelChange::PictureFields()[i] = [i] { return SteeringWheelPicture(static_cast<int>(i)); };
  Image& mark = MakePanel(wheelBase.object(), {.name = "SteeringWheelMark",
                                               .rect = {.anchor = Anchor::Center, .size = {34, 34}},
                                               .color = kGold,
                                               .cornerRadius = 17.0f,
                                               .raycastTarget = false});
  auto& wheel = wheelBase.object().AddComponent<driving::SteeringWheelControl>();
  wheel.targetGraphic = wheelImage;
  driving.steeringWheel = wheel;
  driving.wheelImage = wheelImage;
  driving.wheelMark = *mark.object().GetComponent<RectTransform>();
  driving.wheelMarkRadius = kWheelSize * kWheelRimRadius;

  // The touch-button steering scheme: left and right buttons in the wheel's place, shown instead of
  // the wheel when the saved scheme asks for them.
  for (const bool right : {false, true}) {
    auto& button = MakePressable<driving::PedalControl>(
        root, {.name = right ? "SteerRightButton" : "SteerLeftButton",
               .rect = {.anchor = Anchor::BottomLeft, .position = {right ? 290.0f : 60.0f, -80}, .size = {210, 210}},
               .style = Style::Dark,
               .icon = BlinkerArrow(right),
               .cornerRadius = kHudButtonRadius});
    button.object().SetActive(false);
    (right ? driving.steerRightButton : driving.steerLeftButton) = button;
  }

  // Pedals and handbrake, bottom right under the right thumb: push buttons or sliders in the same
  // places, the saved choice showing one pair when the canvas starts.
  const RectDef gasRect{.anchor = Anchor::BottomRight, .position = {-50, -50}, .size = {200, 330}};
  const RectDef brakeRect{.anchor = Anchor::BottomRight, .position = {-280, -50}, .size = {250, 230}};
  driving.gasButtonSimple = Pedal(root, "GasPedal", "GAS", kGasGreen, gasRect, 5);
  driving.brakeButtonSimple = Pedal(root, "BrakePedal", "BRAKE", kBrakeRed, brakeRect, 3);
  Slider& gasSlider = SliderPedal(root, "GasSlider", "GAS", kGasGreen, gasRect);
  Slider& brakeSlider = SliderPedal(root, "BrakeSlider", "BRAKE", kBrakeRed, brakeRect);
  for (Slider* pedal : {&gasSlider, &brakeSlider}) {
    const Ref<Slider> self(*pedal);
    pedal->onPointerUp.Add([self] {
      if (self) self->SetValue(0.0f);
    });
  }
  gasSlider.object().SetActive(false);
  brakeSlider.object().SetActive(false);
  driving.gasSlider = gasSlider;
  driving.brakeSlider = brakeSlider;
  driving.gasButton = driving::PedalInput::Of(driving.gasButtonSimple);
  driving.brakeButton = driving::PedalInput::Of(driving.brakeButtonSimple);
  controls.gearLever = &GearControls(root);
  Button& handbrake = HandbrakeButton(root, actions);
  driving.handbrakeControl = *handbrake.object().GetComponent<platform::vehicle::HandbrakeControl>();
  controls.handbrake = &handbrake;

  // The finger, left of the handbrake button and nudging towards it; shown when all four wheels
  // stand in the bay.
  Image& finger =
      MakeImage(root, {.name = std::string(state::kFingerPointingIconName),
                       .rect = {.anchor = Anchor::BottomRight, .position = {-540, -330}, .size = {150, 150}},
                       .sprite = PointingArrow()});
  auto& nudge = finger.object().AddComponent<platform::anim::Animation>();
  nudge.playAutomatically = true;
  nudge.AddClip(platform::anim::AnimationClip("FingerPointingNudge", 0.7f)
                    .Loop()
                    .Curve(platform::anim::Property::AnchoredPositionX,
                           {{0.0f, -560.0f}, {0.35f, -525.0f}, {0.7f, -560.0f}}, platform::anim::Interp::Smooth));
  finger.object().SetActive(false);
  controls.fingerIcon = &finger.object();
  return controls;
}

// ---- Lights and blinkers ----------------------------------------------------------------------

struct LightControls {
  Button* headlights = nullptr;
  Button* leftBlinker = nullptr;
  Button* rightBlinker = nullptr;
  Ref<driving::CarLights> lights;
  Ref<driving::BrakeLightSwitch> brakeSwitch;
  Ref<driving::SoundEffectsManager> sounds;
};

const glm::vec4 kBlinkerUnlit{1.0f, 1.0f, 1.0f, 0.45f};
const glm::vec4 kBlinkerLit{0.25f, 1.0f, 0.35f, 1.0f};

// A blinker button: an arrow dim at the clip's first frame and green for the second half of each
// beat, in step with the car's lamps and the tick.
Button& BlinkerButton(SceneObject& root, const char* name, bool right, float x) {
  Button& button = MakeButton(root, {.name = name,
                                     .rect = {.anchor = Anchor::Bottom, .position = {x, -190}, .size = {110, 110}},
                                     .style = Style::Dark,
                                     .icon = BlinkerArrow(right),
                                     .cornerRadius = kHudButtonRadius});
  if (SceneObject* icon = button.object().FindChild(state::kButtonIconName))
    icon->GetComponent<Image>()->color = kBlinkerUnlit;
  constexpr float beat = cars::kBlinkerPeriodSeconds;
  button.object().AddComponent<platform::anim::Animation>().AddClip(
      platform::anim::AnimationClip(std::string(state::kBlinkerButtonClip), beat)
          .Loop()
          .Color({{0.0f, kBlinkerUnlit}, {0.5f * beat, kBlinkerLit}, {beat, kBlinkerUnlit}},
                 platform::anim::Interp::Constant, std::string(state::kButtonIconName)));
  return button;
}

// The headlight button in the top bar left of the balances (right of the camera button it would run
// into the crash counter on a 4:3 screen), the blinker buttons either side of the top of the speed
// dial, and the behaviours behind them on the HUD: the lights, the blinkers, the sounds and the brake
// pedal's switch.
LightControls BuildLightControls(SceneObject& root) {
  LightControls out;
  auto& lights = root.AddComponent<driving::CarLights>();
  lights.headlightsON = cars::LampMaterial(cars::LampColor::Head, true);
  lights.headlightsOFF = cars::LampMaterial(cars::LampColor::Head, false);
  lights.brakeLightsON = cars::LampMaterial(cars::LampColor::Tail, true);
  lights.brakeLightsOFF = cars::LampMaterial(cars::LampColor::Tail, false);
  out.lights = lights;
  out.headlights = &MakeButton(root, {.name = "HeadlightsButton",
                                      .rect = {.anchor = Anchor::TopRight, .position = {-390, 36}, .size = {120, 120}},
                                      .style = Style::Dark,
                                      .icon = HeadlightIcon(),
                                      .cornerRadius = kHudButtonRadius,
                                      .onClick = Call(out.lights, &driving::CarLights::Headlights)});
  lights.headlightsButton = *out.headlights;
  out.brakeSwitch = root.AddComponent<driving::BrakeLightSwitch>();
  out.brakeSwitch->carLights = lights;

  auto& tick = root.AddComponent<platform::audio::AudioSource>();
  tick.UseClip(platform::audio::ClipLibrary::kBlinkerTick);
  tick.loop = true;
  tick.volume = 0.7f;
  auto& ratchet = root.AddComponent<platform::audio::AudioSource>();
  ratchet.UseClip(platform::audio::ClipLibrary::kHandbrakeRatchet);
  ratchet.volume = 0.8f;
  auto& sounds = root.AddComponent<driving::SoundEffectsManager>();
  sounds.handbrakeAudioSource = ratchet;
  sounds.blinkersAudioSource = tick;
  out.sounds = sounds;

  // The dial's centre stands 30 units left of the screen's; the buttons flank its top.
  auto& blinkers = root.AddComponent<driving::BlinkerPlay>();
  blinkers.blinkersAudioSource = tick;
  const Ref<driving::BlinkerPlay> blinkersRef(blinkers);
  out.leftBlinker = &BlinkerButton(root, "LeftBlinkerButton", false, -220.0f);
  out.leftBlinker->onClick.Add(Calls(Call(blinkersRef, &driving::BlinkerPlay::LeftBlinkerReset),
                                     Call(blinkersRef, &driving::BlinkerPlay::LeftBlinkerPlay)));
  blinkers.leftBlinkerButtonAnim = *out.leftBlinker->object().GetComponent<platform::anim::Animation>();
  out.rightBlinker = &BlinkerButton(root, "RightBlinkerButton", true, 160.0f);
  out.rightBlinker->onClick.Add(Calls(Call(blinkersRef, &driving::BlinkerPlay::RightBlinkerReset),
                                      Call(blinkersRef, &driving::BlinkerPlay::RightBlinkerPlay)));
  blinkers.rightBlinkerButtonAnim = *out.rightBlinker->object().GetComponent<platform::anim::Animation>();
  return out;
}

// ---- The panels -------------------------------------------------------------------------------

struct Panels {
  Card levelComplete, gameOver, paused, adBonus;
  Button* levelCompleteContinue = nullptr;
  Button* playAgain = nullptr;
  Button* pauseContinue = nullptr;
  Button* adBonusOk = nullptr;
  Button* doubleUp = nullptr;
  Button* replay = nullptr;
};

Panels BuildPanels(Scene& scene, const ParkingCityActions& managers, const Ref<state::AdCurrencyTextUpdated>& wallet) {
  Panels panels;
  Canvas& canvas = MakeCanvas(scene, {.name = "PanelsCanvas", .sortOrder = 10, .fitSafeArea = true});
  SceneObject& root = canvas.object();
  const Ref<parking::GameManager> game = managers.game;
  const Ref<parking::ParkingManager> parkingRef = managers.parking;

  // Level complete: the reward, and continue gives the controls back and re-arms the detector.
  {
    Card card = MakeCard(root, std::string(state::kLevelCompletePanelName), "PARKED!", Style::Primary, {1000, 800});
    MakeLabel(*card.card, {.name = "LevelCompleteSubtitle",
                           .rect = {.anchor = Anchor::Top, .position = {0, 110}, .size = {900, 70}},
                           .text = "PERFECT PARKING",
                           .fontSize = 48,
                           .color = kGold});
    RewardBox(*card.card, "LevelCompleteReward", 200);
    panels.levelCompleteContinue =
        &CardButton(*card.card, "LevelCompleteContinueButton", "CONTINUE", Style::Primary, {540, 130}, 56,
                    Calls(Call(game, &parking::GameManager::parkingCompleteUIdeactivate),
                          Call(game, &parking::GameManager::parkingCompleteUICONTINUE),
                          Call(game, &parking::GameManager::allWheelFalse),
                          Call(wallet, &state::AdCurrencyTextUpdated::UpdateCurrencyTextBoth)));
    panels.levelComplete = card;
  }

  // Double up, over continue on the level-complete panel: a video pays the parking reward once more.
  // The scene binds it to its advertisement manager.
  panels.doubleUp = &MakeVideoButton(*panels.levelComplete.card,
                                     {.name = "DoubleUpButton",
                                      .rect = {.anchor = Anchor::Bottom, .position = {0, -206}, .size = {540, 130}},
                                      .style = Style::Accent,
                                      .label = "DOUBLE UP",
                                      .fontSize = kBigButtonSize});

  // REPLAY, beside CONTINUE at the card's foot: plays the park back; the scene binds it to its
  // replay screen.
  panels.replay = &MakeButton(*panels.levelComplete.card,
                              {.name = "LevelCompleteReplayButton",
                               .rect = {.anchor = Anchor::BottomRight, .position = {-20, -56}, .size = {180, 130}},
                               .style = Style::Secondary,
                               .label = "REPLAY",
                               .fontSize = 38});

  // Game over: play on with a fresh counter and a new bay, restart the scene, or leave.
  {
    Card card = MakeCard(root, std::string(state::kGameOverPanelName), "GAME OVER", Style::Danger, {1000, 720});
    MakeLabel(*card.card, {.name = "GameOverSubtitle",
                           .rect = {.anchor = Anchor::Top, .position = {0, 104}, .size = {900, 60}},
                           .text = "TOO MANY CRASHES",
                           .fontSize = 44,
                           .color = kSoftText});
    MakeLabel(*card.card, {.name = "GameOverCrashText",
                           .rect = {.anchor = Anchor::Top, .position = {0, 160}, .size = {600, 170}},
                           .text = "3/3",
                           .fontSize = 150,
                           .color = kHitRed,
                           .wrap = false});
    auto& exitClip = card.panel->AddComponent<platform::anim::Animation>();
    exitClip.AddClip(platform::anim::AnimationClip(std::string(state::kGameOverExitClip), 0.4f)
                         .Unscaled()
                         .Curve(platform::anim::Property::AnchoredPositionY, {{0.0f, 30.0f}, {0.4f, 1200.0f}},
                                platform::anim::Interp::Smooth, std::string(state::kGameOverPanelName) + "Card")
                         .Alpha({{0.0f, kShade.a}, {0.4f, 0.0f}}));
    auto& animations = card.panel->AddComponent<parking::GameOverAnimations>();
    animations.gameOverAnimationObj = exitClip;
    const Ref<parking::GameOverAnimations> animationsRef(animations);

    panels.playAgain = &CardButton(
        *card.card, "PlayAgainButton", "PLAY AGAIN", Style::Primary, {600, 130}, 196,
        managers.playAgain ? managers.playAgain : Call(parkingRef, &parking::ParkingManager::CrashForPrefab));
    MakeButton(*card.card,
               {.name = "GameOverRetryButton",
                .rect = {.anchor = Anchor::Bottom, .position = {-155, -50}, .size = {290, 110}},
                .style = Style::Secondary,
                .label = "RETRY",
                .onClick = Calls(Call(animationsRef, &parking::GameOverAnimations::PlayGameOverExitAnimation),
                                 Call(game, &parking::GameManager::Retry))});
    MakeButton(*card.card, {.name = "GameOverExitButton",
                            .rect = {.anchor = Anchor::Bottom, .position = {155, -50}, .size = {290, 110}},
                            .style = Style::Danger,
                            .label = "EXIT",
                            .onClick = Call(game, &parking::GameManager::ExitGame)});
    panels.gameOver = card;
  }

  // Pause: the clock stands still until continue; the minimap goes back where it was.
  {
    // With SHOW ME the card grows by a row for it, under RETRY and SETTINGS.
    const float showMeRow = managers.showMe ? 170.0f : 0.0f;
    Card card = MakeCard(root, std::string(state::kPausePanelName), "PAUSED", Style::Secondary, {860, 640 + showMeRow});
    panels.pauseContinue =
        &MakeButton(*card.card, {.name = "PauseContinueButton",
                                 .rect = {.anchor = Anchor::Top, .position = {0, 150}, .size = {560, 130}},
                                 .style = Style::Primary,
                                 .label = "CONTINUE",
                                 .fontSize = 58,
                                 .onClick = [game] {
                                   if (!game) return;
                                   game->Continue();
                                   if (game->Find(state::kMinimapCameraName) != nullptr) game->Continue2();
                                 }});
    MakeButton(*card.card, {.name = "PauseRetryButton",
                            .rect = {.anchor = Anchor::Top, .position = {-145, 316}, .size = {270, 116}},
                            .style = Style::Secondary,
                            .label = "RETRY",
                            .onClick = Call(game, &parking::GameManager::Retry)});
    // The settings screen, with the game's clock and sounds running again; its BACK leads to the menu.
    MakeButton(*card.card, {.name = "PauseSettingsButton",
                            .rect = {.anchor = Anchor::Top, .position = {145, 316}, .size = {270, 116}},
                            .style = Style::Secondary,
                            .label = "SETTINGS",
                            .fontSize = 40,
                            .onClick = Calls(Call(game, &parking::GameManager::Continue),
                                             Call(game, &parking::GameManager::LoadSettingsMenu))});
    // SHOW ME: the game resumes and its driver parks the car while the player watches.
    if (managers.showMe)
      ShowMeButton(*card.card, {.anchor = Anchor::Top, .position = {0, 466}, .size = {560, 116}}, managers.showMe,
                   [game] {
                     if (!game) return;
                     game->Continue();
                     if (game->Find(state::kMinimapCameraName) != nullptr) game->Continue2();
                   });
    MakeButton(*card.card, {.name = "PauseExitButton",
                            .rect = {.anchor = Anchor::Top, .position = {0, 466 + showMeRow}, .size = {560, 116}},
                            .style = Style::Danger,
                            .label = "EXIT",
                            .onClick = Call(game, &parking::GameManager::ExitGame)});
    panels.paused = card;
  }

  // Ad bonus: confirms the doubled reward; OK closes it and shows the new balances.
  {
    Card card = MakeCard(root, std::string(state::kAdBonusPanelName), "BONUS!", Style::Accent, {900, 600});
    MakeLabel(*card.card, {.name = "AdBonusMessage",
                           .rect = {.anchor = Anchor::Top, .position = {0, 108}, .size = {820, 60}},
                           .text = "YOUR REWARD WAS DOUBLED",
                           .fontSize = 42,
                           .color = kSoftText});
    RewardBox(*card.card, "AdBonusReward", 184);
    panels.adBonusOk = &CardButton(*card.card, "AdBonusOkButton", "OK", Style::Primary, {420, 120}, 56,
                                   Calls(Call(game, &parking::GameManager::DisableAdBonusUI),
                                         Call(wallet, &state::AdCurrencyTextUpdated::UpdateCurrencyTextBoth)));
    panels.adBonus = card;
  }
  return panels;
}

}  // namespace

ParkingCityUi BuildParkingCityUi(Scene& scene, const ParkingCityActions& actions) {
  const std::pair<bool, const char*> given[] = {{static_cast<bool>(actions.game), "GameManager"},
                                                {actions.parking || actions.playAgain, "ParkingManager"},
                                                {static_cast<bool>(actions.resetCar), "ResetCarManager"}};
  for (const auto& [present, name] : given)
    if (!present)
      scene.engine().log().Warn("content", "ParkingCityUi: no {}; the buttons bound to it do nothing", name);
  const Hud hud = BuildHud(scene, actions);
  const Controls controls = BuildDrivingControls(scene, actions);
  const Panels panels = BuildPanels(scene, actions, hud.wallet);
  // A ruby spent on SHOW ME shows at once in the wallet.
  if (parking::ShowMeManager* showMe = actions.showMe.get())
    showMe->onRubySpent = Call(hud.wallet, &state::AdCurrencyTextUpdated::UpdateCurrencyTextBoth);
  const LightControls lights = BuildLightControls(*hud.root);
  // The brake pedal lights the brake lights; the handbrake button ratchets.
  if (auto* pedals = controls.canvas->GetComponent<driving::OnScreenDriving>()) lights.brakeSwitch->pedals = *pedals;
  controls.handbrake->onClick.Add(Call(lights.sounds, &driving::SoundEffectsManager::HandBrakeSoundEffectPlay));

  ParkingCityUi ui;
  ui.drivingControlsCanvas = controls.canvas;
  ui.levelCompleteUI = panels.levelComplete.panel;
  ui.hudRoot = hud.root;
  ui.gaugesUI = hud.gauges;
  ui.recoveryMessage = hud.recoveryMessage;
  ui.speedCameras = hud.speedCameras;
  ui.redLights = hud.redLights;
  ui.gameOverUI = panels.gameOver.panel;
  ui.gamePausedUI = panels.paused.panel;
  ui.adBonusUI = panels.adBonus.panel;
  ui.doubleUpButton = panels.doubleUp;
  ui.replayButton = panels.replay;
  ui.newHandbrakeButton = &controls.handbrake->object();
  ui.fingerPointingIcon = controls.fingerIcon;
  ui.crashTextAnim = hud.crashTextAnim;
  ui.pauseScript = hud.pauseScript;
  ui.shortcuts = hud.shortcuts;
  // The gear keys move the lever itself.
  if (hud.shortcuts != nullptr && controls.gearLever != nullptr) hud.shortcuts->gearLever = *controls.gearLever;
  ui.handbrakeButton = controls.handbrake;
  ui.resetButton = hud.resetButton;
  ui.cameraButton = hud.cameraButton;
  ui.headlightsButton = lights.headlights;
  ui.leftBlinkerButton = lights.leftBlinker;
  ui.rightBlinkerButton = lights.rightBlinker;
  ui.pauseButton = hud.pauseButton;
  ui.pauseContinueButton = panels.pauseContinue;
  // Top-most first: the bonus can open over the level-complete panel.
  ui.enterButtons = {panels.adBonusOk, panels.pauseContinue, panels.playAgain, panels.levelCompleteContinue};
  return ui;
}

}  // namespace content
