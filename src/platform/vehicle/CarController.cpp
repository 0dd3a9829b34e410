// CarController: controls → VehicleBody inputs, the gearbox and the steering feel.

#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/VehicleBody.h"

namespace platform::vehicle {

namespace {

// Merges pedals, steering sources and input actions into one Controls record per frame, turns it
// into signed throttle, brake and creep, and writes these to the VehicleBody with a smoothed
// steering value. Update fixes the order: the body's speeds are read first because the gearbox and
// the steering reduction depend on them, and last frame's pedal flags are replaced only after the
// gearbox has compared against them. The gear, the hold and the steering hand position carry over
// between frames; the rest is worked out anew.
constexpr const char* kLog = "vehicle";

// Lands exactly on the target once it is within one step, so it cannot overshoot and jitter: at
// 2.5 per second and a 0.02 s frame the step is 0.05, and 0.98 towards 1 gives 1.
float MoveTowards(float current, float target, float maxStep) {
  if (std::abs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

}  // namespace

void CarController::Awake() { FindParts(); }

// Update calls this every frame, so a VehicleBody added later is picked up. The engine sound is
// optional and does not affect the result.
bool CarController::FindParts() {
  if (!body_) {
    body_ = object().GetComponent<VehicleBody>();
    if (!body_) {
      if (!warnedNoBody_)
        log().Warn(kLog, "CarController on '{}': no VehicleBody on the car; the controls do nothing until one is added",
                   object().name());
      warnedNoBody_ = true;
      return false;
    }
  }
  if (!engineSound_) engineSound_ = object().GetComponentInChildren<EngineSound>(true);
  return true;
}

// Every gear from 0 up collapses to first, so a request for 3 stores 0. The hold is left alone:
// while the automatic gearbox holds the car, the next pedal press overwrites the gear requested
// here.
void CarController::GearChange(int targetGear) {
  if (targetGear < kReverseGear) {
    log().Warn(kLog, "CarController: no gear {} (0 is first gear, -1 reverse); staying in gear {}", targetGear,
               currentGear_);
    return;
  }
  currentGear_ = targetGear == kReverseGear ? kReverseGear : kFirstGear;
}

void CarController::SetMobileControllerType(MobileControllerType type) {
  if (type != MobileControllerType::TouchScreen && type != MobileControllerType::Gyro &&
      type != MobileControllerType::SteeringWheel) {
    log().Warn(kLog, "CarController: unknown mobile control scheme {}; keeping the current one",
               static_cast<int>(type));
    return;
  }
  // Stored before the callback runs, so a listener that asks for the current type gets the new
  // one. The callback also fires when the type is unchanged.
  mobileControllerType_ = type;
  if (onMobileControllerTypeChanged) onMobileControllerTypeChanged(type);
}

float CarController::ReadSource(const std::function<float()>& source, float lo, float hi, bool& warned,
                                const char* name) {
  if (!source) return 0.0f;
  const float v = source();
  // Must come before the clamp: NaN fails both of its comparisons and would pass straight through.
  if (!std::isfinite(v)) {
    if (!warned) log().Warn(kLog, "CarController: the {} source reported {}; reading it as 0", name, v);
    warned = true;
    return 0.0f;
  }
  return std::clamp(v, lo, hi);
}

CarController::Controls CarController::ReadControls() {
  Controls c;
  float analogueSteer = ReadSource(steeringSource, -1.0f, 1.0f, warnedSteer_, "steering");
  c.gas = ReadSource(gasPedal, 0.0f, 1.0f, warnedGas_, "gas pedal");
  c.brake = ReadSource(brakePedal, 0.0f, 1.0f, warnedBrake_, "brake pedal");

  float handbrake = handbrakeInput;
  if (!std::isfinite(handbrake)) {
    if (!warnedHandbrake_) log().Warn(kLog, "CarController: handbrakeInput is {}; reading it as 0", handbrake);
    warnedHandbrake_ = true;
    handbrake = 0.0f;
  }
  const bool togglePressed = handbrakeControlPressed || (handbrakeControl && handbrakeControl->pressed);
  c.handbrake = std::max(std::clamp(handbrake, 0.0f, 1.0f), togglePressed ? 1.0f : 0.0f);

  float digitalSteer = 0.0f;
  if (const input::InputSystem* in = input::InputSystem::Of(engine())) {
    using input::Action;
    c.gas = std::max(c.gas, in->ActionValue(Action::Gas));
    c.brake = std::max(c.brake, in->ActionValue(Action::Brake));
    c.handbrake = std::max(c.handbrake, in->ActionValue(Action::Handbrake));
    // Keys and pad buttons are on/off and get the ramp; sticks are analogue and followed directly.
    digitalSteer = in->ActionValue(Action::Steer, input::SourceKind::Digital);
    // A held key beats any stick; with none, the sticks count.
    if (digitalSteer == 0.0f) {
      const float stick = in->ActionValue(Action::Steer, input::SourceKind::Analogue);
      if (std::abs(stick) > std::abs(analogueSteer)) analogueSteer = stick;
    }
  }
  // A digital value is compared only with the plugged-in source here, as the sticks were skipped.
  // The zero test keeps 0 against 0 from counting as a key press.
  if (std::abs(digitalSteer) >= std::abs(analogueSteer) && digitalSteer != 0.0f) {
    c.steer = digitalSteer;
    c.steerIsDigital = true;
  } else {
    c.steer = analogueSteer;
    // With everything centred, the kind of the last non-zero input is kept, so SmoothSteer knows
    // which rate brings the wheel back.
    c.steerIsDigital = analogueSteer == 0.0f && lastSteerDigital_;
  }
  // Applied after merging, so it covers every source. Values are cut, not rescaled: with 0.05, a
  // pedal at 0.04 gives 0 and one at 0.06 stays 0.06.
  if (c.gas < pedalDeadZone) c.gas = 0.0f;
  if (c.brake < pedalDeadZone) c.brake = 0.0f;
  return c;
}

char CarController::gearLetter() const {
  if (!isActiveAndEnabled() || !body_) return 'N';
  // The hold counts only in automatic mode: nothing on the semi-automatic path clears the flag, so
  // it may still be set there.
  if (neutralGear || (!semiAutomaticGear && held_)) return 'P';
  return currentGear_ == kReverseGear ? 'R' : 'D';
}

void CarController::ApplyAutomaticGearChange(const Controls& c, float forwardKmh, float dt) {
  const bool gasDown = c.gas > 0.0f, brakeDown = c.brake > 0.0f;
  const bool still = std::abs(forwardKmh) < standstillKmh;
  if (still && c.handbrake >= 0.5f && !gasDown && !brakeDown) held_ = true;
  if (held_) {
    // Held at rest: a pedal picks its direction at once; gas with the brake is forward, braked.
    if (!gasDown && !brakeDown) return;
    held_ = false;
    currentGear_ = gasDown ? kFirstGear : kReverseGear;
    againstFromRest_ = false;
    againstHeldSeconds_ = 0.0f;
    return;
  }
  const bool reverse = currentGear_ == kReverseGear;
  const bool against = reverse ? gasDown : brakeDown;
  const bool along = reverse ? brakeDown : gasDown;
  // The pedal along the gear cancels a pending change, so pressing both pedals never reverses
  // direction.
  if (!against || along) {
    againstFromRest_ = false;
    againstHeldSeconds_ = 0.0f;
    return;
  }
  // The pedal held against the gear brakes; it changes the direction only at a standstill, and only
  // when pressed there afresh or held there a moment: the press that stopped the car holds it.
  const bool fresh = !(reverse ? gasWasDown_ : brakeWasDown_);
  // Decided once per press. Braking from 50 km/h stores false, and it stays false at rest; only
  // the timer can then change the gear, after 0.5 s by default. Rolling off again restarts that
  // timer.
  if (fresh) againstFromRest_ = still;
  againstHeldSeconds_ = still ? againstHeldSeconds_ + dt : 0.0f;
  if (still && (againstFromRest_ || againstHeldSeconds_ >= directionChangeHoldSeconds)) {
    // The pedal still held now points along the new gear, so it cannot flip the gear back on the
    // next frame.
    currentGear_ = reverse ? kFirstGear : kReverseGear;
    againstFromRest_ = false;
    againstHeldSeconds_ = 0.0f;
  }
}

void CarController::ApplyGearbox(const Controls& c, float forwardKmh, float dt, float& throttle, float& brakeOut) {
  throttle = 0.0f;
  brakeOut = c.brake;
  // Cleared before the early returns, so neutral and the hold both send zero creep.
  creep_ = 0.0f;
  if (neutralGear) return;  // no drive and no creep; the brake pedal still brakes
  if (semiAutomaticGear) {
    throttle = currentGear_ == kReverseGear ? -c.gas : c.gas;
  } else {
    // Runs before the gear is read below, so the pedals swap roles in the same frame as the gear
    // change.
    ApplyAutomaticGearChange(c, forwardKmh, dt);
    if (held_) return;
    if (currentGear_ == kReverseGear) {
      throttle = -c.brake;
      brakeOut = c.gas;
    } else {
      throttle = c.gas;
    }
  }
  if (throttle == 0.0f && brakeOut == 0.0f && c.handbrake == 0.0f) creep_ = currentGear_ == kReverseGear ? -1.0f : 1.0f;
}

void CarController::ApplyBrakeOverride(float& throttle, float brakeOut) {
  // Both pedals at once: the brake wins, as in cars with a brake override. The physics would
  // otherwise let the drive force push through the brakes, and a parking car must stop when told.
  throttle *= 1.0f - std::clamp(brakeOut, 0.0f, 1.0f);
}

float CarController::SmoothSteer(const Controls& c, float dt) {
  float rate = analogueSteerRate;
  if (c.steerIsDigital) {
    // Outwards means on the same side and further than the hand. From -0.5 with the right key
    // down, the wheel moves at the return rate up to the centre, then at the slower ramp.
    const bool outwards = c.steer * steerHand_ >= 0.0f && std::abs(c.steer) > std::abs(steerHand_);
    rate = outwards ? keyboardSteerRate : keyboardSteerReturnRate;
  }
  // A negative rate would step away from the target, hence the floor at 0.
  steerHand_ = MoveTowards(steerHand_, c.steer, std::max(rate, 0.0f) * dt);
  if (c.steer != 0.0f) lastSteerDigital_ = c.steerIsDigital;
  const float reduction = std::clamp(speed / std::max(fullReductionKmh, 1.0f), 0.0f, 1.0f);
  // With the defaults, 45 km/h is half of 90, so the share is 1 - 0.3 * 0.5 = 0.85 of the hand
  // position.
  const float share = 1.0f - (1.0f - std::clamp(highSpeedSteerShare, 0.0f, 1.0f)) * reduction;
  return steerHand_ * share;
}

void CarController::Update() {
  if (!FindParts()) return;
  VehicleBody& body = *body_;
  const float forwardKmh = body.forwardSpeedKmh();
  speed = body.speedKmh();
  signedSpeed_ = forwardKmh;
  // The hold is set before the controls are handled, so a pedal already down in this frame
  // releases it at once and picks the direction.
  if (body.teleportCount() != teleportsSeen_) {
    teleportsSeen_ = body.teleportCount();
    held_ = true;
  }

  const Controls c = ReadControls();
  float throttle = 0.0f, brake = 0.0f;
  ApplyGearbox(c, forwardKmh, time().deltaTime(), throttle, brake);
  ApplyBrakeOverride(throttle, brake);
  gasWasDown_ = c.gas > 0.0f;
  brakeWasDown_ = c.brake > 0.0f;
  steer_ = SmoothSteer(c, time().deltaTime());
  gas_ = c.gas;
  brake_ = brake;

  body.throttle = throttle;
  body.brake = brake;
  body.handbrake = c.handbrake;
  body.steering = steer_;
  body.creep = creep_;
  // EngineSound numbers its gears 1 and -1. It picks its own while there is throttle, so this
  // value matters when the throttle is 0.
  if (engineSound_) engineSound_->currentGear = currentGear_ == kReverseGear ? -1 : 1;

  // The shown state starts at -1, which matches neither 0 nor 1, so the first frame applies the
  // flag either way. It stays there while no lights are set, so lights plugged in later are still
  // switched correctly.
  const int lowBeam = lowBeamHeadlightsOn ? 1 : 0;
  if (lowBeamLights && lowBeam != lowBeamShown_) {
    lowBeamLights->SetActive(lowBeamHeadlightsOn);
    lowBeamShown_ = lowBeam;
  }
}

void CarController::OnDisable() {
  // A disabled controller must not leave the accelerator pressed.
  if (body_) {
    body_->throttle = 0.0f;
    body_->creep = 0.0f;
  }
  gas_ = 0.0f;
  creep_ = 0.0f;
}

}  // namespace platform::vehicle
