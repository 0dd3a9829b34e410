// OnScreenDriving: finding the car, plugging the touch controls into it, and the wheel's return and picture.

#include "driving/OnScreenDriving.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"

namespace driving {

namespace {

constexpr const char* kLog = "driving";
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

// The button wins when both are set. A slider at 250 reads 0.25, and values outside its travel are
// held to 0..1.
float PedalInput::value() const {
  if (button) return button->value();
  if (slider) return std::clamp(slider->value() / kSliderTravel, 0.0f, 1.0f);
  return 0.0f;
}

platform::SceneObject* PedalInput::control() const {
  if (button) return &button->object();
  if (slider) return &slider->object();
  return nullptr;
}

// The scheme and the pedals are settled before the delayed search, because PlugInto hands scheme_
// to the car and the car's sources read the chosen pedals.
void OnScreenDriving::Start() {
  ChooseSteering();
  ChoosePedals();
  ShowWheel();
  FindCarSoon();
}

// --- The steering scheme ---------------------------------------------------------------------

void OnScreenDriving::ChooseSteering() {
  using platform::vehicle::MobileControllerType;
  switch (prefs().GetInt(state::keys::inputSelected)) {
    case 2: UseSteeringScheme(MobileControllerType::TouchScreen); break;
    case 3: UseSteeringScheme(MobileControllerType::Gyro); break;
    default: UseSteeringScheme(MobileControllerType::SteeringWheel); break;
  }
}

// Also called through the car's callback, so it can run at any time after the start. A tilt
// request without an accelerometer is turned into the wheel before anything is stored, so scheme_
// holds what really steers.
void OnScreenDriving::UseSteeringScheme(platform::vehicle::MobileControllerType scheme) {
  using platform::vehicle::MobileControllerType;
  if (scheme == MobileControllerType::Gyro) {
    const auto* input = platform::input::InputSystem::Of(engine());
    if (input == nullptr || !input->hasAccelerometer()) {
      log().Info(kLog, "OnScreenDriving: tilt steering needs an accelerometer; steering with the wheel");
      scheme = MobileControllerType::SteeringWheel;
    }
  }
  // Let go before the wheel is hidden, or a finger still on it would leave it held under the new
  // scheme.
  if (scheme != MobileControllerType::SteeringWheel && steeringWheel) steeringWheel->LetGo();
  scheme_ = scheme;
  const auto show = [](platform::SceneObject* control, bool shown) {
    if (control != nullptr && control->activeSelf() != shown) control->SetActive(shown);
  };
  show(steeringWheel ? &steeringWheel->object() : nullptr, scheme == MobileControllerType::SteeringWheel);
  show(steerLeftButton ? &steerLeftButton->object() : nullptr, scheme == MobileControllerType::TouchScreen);
  show(steerRightButton ? &steerRightButton->object() : nullptr, scheme == MobileControllerType::TouchScreen);
}

// Turns gravity's direction into a share of full lock. A reading of (-4.9, 8.5, 0) is a tilt of
// about 30 degrees and gives 1; (-2.54, 9.47, 0) is about 15 degrees and gives 0.5.
float OnScreenDriving::TiltSteering(glm::vec3 a) {
  // y and z are joined into one length, so leaning the device towards or away from the player
  // doesn't change the steering, just the sideways tilt does.
  const float across = std::sqrt(a.y * a.y + a.z * a.z);
  // A NaN or infinite reading would pass through the clamp or steer hard, and an all-zero one has
  // no direction; these steer straight.
  if (!std::isfinite(a.x) || !std::isfinite(across) || (a.x == 0.0f && across == 0.0f)) return 0.0f;
  // Gravity's reaction points up: with the right edge down, x points partly down and reads negative.
  const float degrees = std::atan2(-a.x, across) * kDegreesPerRadian;
  return std::clamp(degrees / kTiltFullLockDegrees, -1.0f, 1.0f);
}

float OnScreenDriving::steering() const {
  using platform::vehicle::MobileControllerType;
  switch (scheme_) {
    case MobileControllerType::TouchScreen: {
      const float left = steerLeftButton ? steerLeftButton->value() : 0.0f;
      const float right = steerRightButton ? steerRightButton->value() : 0.0f;
      // Both buttons held cancel out to 0, and a missing button counts as not pressed.
      return right - left;
    }
    case MobileControllerType::Gyro: {
      const auto* input = platform::input::InputSystem::Of(engine());
      return input != nullptr ? TiltSteering(input->acceleration()) : 0.0f;
    }
    case MobileControllerType::SteeringWheel: break;
  }
  return steeringWheel ? steeringWheel->steering() : 0.0f;
}

// --- The pedals ------------------------------------------------------------------------------

void OnScreenDriving::ChoosePedals() {
  sliderPedalsON = prefs().GetInt(state::keys::sliderPedalsON);
  // A choice other than 0 or 1 matches neither branch, so gasButton and brakeButton keep their
  // authored controls.
  if (sliderPedalsON == 0) {
    gasButton = PedalInput::Of(gasButtonSimple);
    brakeButton = PedalInput::Of(brakeButtonSimple);
  } else if (sliderPedalsON == 1) {
    gasButton = PedalInput::Of(gasSlider);
    brakeButton = PedalInput::Of(brakeSlider);
  }
  if (platform::SceneObject* brakeObject = brakeButton.control())
    if (auto* rect = brakeObject->GetComponent<platform::ui::RectTransform>()) {
      // Taken after the pair is chosen, so the home belongs to the pedal in use; the flag keeps
      // OnEnable from moving a pedal to the default (0, 0) before this has run.
      brakeButtonHome = rect->anchoredPosition;
      hasBrakeButtonHome = true;
    }
  ShowPedals();
}

void OnScreenDriving::ShowPedals() {
  // The pair in use shows; a pedal of the other pair hides (a control in both stays).
  platform::SceneObject* inUse[] = {gasButton.control(), brakeButton.control()};
  // Compares by object, so a control used by both pairs is shown whichever is asked about, and an
  // absent pedal is skipped.
  const auto show = [&inUse](platform::SceneObject* pedal) {
    if (pedal == nullptr) return;
    const bool shown = pedal == inUse[0] || pedal == inUse[1];
    if (pedal->activeSelf() != shown) pedal->SetActive(shown);
  };
  show(gasButtonSimple ? &gasButtonSimple->object() : nullptr);
  show(brakeButtonSimple ? &brakeButtonSimple->object() : nullptr);
  show(gasSlider ? &gasSlider->object() : nullptr);
  show(brakeSlider ? &brakeSlider->object() : nullptr);
}

void OnScreenDriving::OnEnable() {
  // Hidden before the car was found (the sequence ends with the canvas): look again when shown.
  if (started() && !looked_) FindCarSoon();
  // A brake pedal moved since the start returns to its remembered place each time the canvas is
  // enabled.
  if (hasBrakeButtonHome)
    if (platform::SceneObject* brakeObject = brakeButton.control())
      if (auto* rect = brakeObject->GetComponent<platform::ui::RectTransform>())
        rect->anchoredPosition = brakeButtonHome;
}

void OnScreenDriving::OnDisable() {
  // A hidden canvas must not leave the car steering: the wheel lets go and is straight when shown.
  if (steeringWheel) steeringWheel->LetGo();
  // Nor braking: a slider pedal springs back, and the brake lights hear the release.
  for (const PedalInput* pedal : {&gasButton, &brakeButton})
    if (pedal->slider) pedal->slider->SetValue(0.0f);
  // Clearing brakeDown_ here pairs each press with one release: the next WatchBrake compares
  // against false and won't fire the release again.
  if (brakeDown_) {
    brakeDown_ = false;
    onBrakeReleased.Invoke();
  }
  ShowWheel();
}

// Fires on changes alone, comparing with the last state seen. A slider going 0, 0.2, 0.6, 0 gives
// one press and one release. The state is stored before the event, so a listener asking
// brakeDown() gets the new value.
void OnScreenDriving::WatchBrake() {
  const bool down = brake() > 0.0f;
  if (down == brakeDown_) return;
  brakeDown_ = down;
  if (down)
    onBrakePressed.Invoke();
  else
    onBrakeReleased.Invoke();
}

void OnScreenDriving::FindCarSoon() {
  StartSequence(platform::TimedSequence().WaitSeconds(kFindCarDelaySeconds).Then([this] { FindCar(); }));
}

void OnScreenDriving::FindCar() {
  // Set before the search, so a finished look counts even when it found no car, and OnEnable won't
  // start another.
  looked_ = true;
  platform::SceneObject* found = FindWithTag(state::kPlayerCarTag);
  auto* controller = found != nullptr ? found->GetComponent<platform::vehicle::CarController>() : nullptr;
  if (controller == nullptr) {
    log().Info(kLog, "OnScreenDriving: no car tagged '{}' with a CarController; the on-screen controls drive nothing",
               state::kPlayerCarTag);
    return;
  }
  PlugInto(*controller);
}

void OnScreenDriving::PlugInto(platform::vehicle::CarController& controller) {
  car_ = controller;
  controller.drivingControlsCanvas = object();
  controller.handbrakeControl = handbrakeControl;
  // The sources hold a Ref: once the canvas is gone they read 0 and the car coasts on its keys.
  const platform::Ref<OnScreenDriving> self(*this);
  // The car pulls these values when it needs them, so a later change of pedals or scheme takes
  // effect without plugging in again.
  controller.gasPedal = [self] { return self ? self->gas() : 0.0f; };
  controller.brakePedal = [self] { return self ? self->brake() : 0.0f; };
  controller.steeringSource = [self] { return self ? self->steering() : 0.0f; };
  // The settings can change the scheme on the car; the canvas follows it. The car starts with ours.
  controller.onMobileControllerTypeChanged = [self](platform::vehicle::MobileControllerType scheme) {
    if (self) self->UseSteeringScheme(scheme);
  };
  // Passes scheme_ rather than the saved number, so a device without an accelerometer starts the
  // car on the wheel.
  controller.SetMobileControllerType(scheme_);
}

void OnScreenDriving::Update() {
  WatchBrake();
  // Moved before ShowWheel, so the picture shows this frame's angle. Unscaled time lets the wheel
  // return even while the game's time is slowed or stopped.
  if (steeringWheel) steeringWheel->ReturnTowardsCentre(time().unscaledDeltaTime());
  ShowWheel();
}

// The finger's angle applies while the wheel is held or no car is known. Otherwise a hand steer
// input of 0.5 with maxDegrees 200 shows 100 degrees.
float OnScreenDriving::shownWheelDegrees() const {
  if (!steeringWheel || steeringWheel->held() || !car_) return wheelDegrees();
  return car_->handSteerInput() * steeringWheel->maxDegrees;
}

void OnScreenDriving::ShowWheel() {
  const float degrees = shownWheelDegrees();
  // Skips the transform work while the angle is unchanged; the huge starting value of
  // shownDegrees_ can't match a real angle, so the first call draws.
  if (degrees == shownDegrees_) return;
  shownDegrees_ = degrees;
  if (wheelImage)
    wheelImage->object().transform().SetLocalEulerAngles({0.0f, 0.0f, -degrees});  // z turns anticlockwise
  if (wheelMark) {
    const float radians = degrees / kDegreesPerRadian;
    // At 0 degrees this is (0, -radius), the top of the rim, as y grows downwards here; at 90 it
    // is (radius, 0), a quarter turn clockwise.
    wheelMark->anchoredPosition = {wheelMarkRadius * std::sin(radians), -wheelMarkRadius * std::cos(radians)};
  }
}

}  // namespace driving
