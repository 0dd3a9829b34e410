#pragma once
// CarController: drives the player's car. It sits on the car root next to the VehicleBody and, every
// frame, turns the player's controls into the body's inputs:
//   - keyboard and game controller through the input system's actions (Gas, Brake, Steer,
//     Handbrake), and the on-screen controls through the pedal and steering sources the driving
//     controls canvas plugs in; for each input the strongest source wins;
//   - the gearbox: automatic by default, as a parking car's: it starts held (shown as Park) until
//     the first pedal press, gas selects forward, and the brake brings the car to a stop and holds
//     it there; reverse engages only when the brake is pressed afresh at a standstill, or held there
//     for `directionChangeHoldSeconds` (and the same for gas back to forward). In reverse the
//     pedals swap roles, as arcade drivers expect. A car brought to rest with the handbrake on is
//     held again until the next pedal press, so letting the handbrake go does not send it off, and
//     so is a car put somewhere new (a reset, a recovery: VehicleBody::Teleport);
//   - semi-automatic, where the gear is the last GearChange request and the pedals act within it;
//   - the neutral flag (the lever's Park) disconnects the drive in either mode and holds the car at
//     rest; braking scales the drive down (both pedals: the brake wins);
//   - creep: in gear with no pedal pressed the car creeps at a walking pace, as automatic cars do;
//     never in Park, with the handbrake on or with the brake pressed;
//   - steering: keys ramp towards full lock and back, analogue sources are followed directly; both
//     are reduced as the speed rises so the car stays controllable.
// The game's behaviours write the handbrake input, flags and gear requests below and read `speed`.
// The inputs reach physics at the next fixed step, which is fine: the body keeps them until changed.

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/HandbrakeControl.h"
#include "platform/vehicle/VehicleBody.h"
// EngineSound.h holds Refs to an AudioSource and a VehicleBody, which need the complete types first.
#include "platform/audio/AudioSource.h"
#include "platform/vehicle/EngineSound.h"

namespace platform::vehicle {

// Where the player drives from; chosen by the settings screen (Mobile on phones and tablets). It
// tells the canvas what to show; the controller reads every source whatever the type, so plugging
// in a pad or a keyboard mid-drive just works.
enum class ControllerType { Keyboard, Mobile, Gamepad };
// Which steering control the driving-controls canvas shows in the Mobile scheme.
enum class MobileControllerType { TouchScreen, Gyro, SteeringWheel };

class CarController : public Behaviour {
 public:
  // Gear numbers of GearChange and currentGear().
  static constexpr int kFirstGear = 0;
  static constexpr int kReverseGear = -1;

  // --- Written by the game -------------------------------------------------------------------
  // 0..1; the game's handbrake button holds it at 1 while pressed. Values outside are clamped.
  float handbrakeInput = 0.0f;
  // The pressed state of the on-screen handbrake toggle. While true the handbrake is fully on, so
  // a car left with the toggle on stays put.
  bool handbrakeControlPressed = false;
  // The canvas's on-screen handbrake toggle, when it plugs one in; its `pressed` counts like
  // `handbrakeControlPressed`.
  Ref<HandbrakeControl> handbrakeControl;
  // Headlights; `lowBeamLights` (when set) is shown while on.
  bool lowBeamHeadlightsOn = false;
  Ref<SceneObject> lowBeamLights;
  // false: automatic gearbox; true: the gear is the last GearChange request.
  bool semiAutomaticGear = false;
  // Neutral (the lever's Park position): no drive in any gear; the brakes still work.
  bool neutralGear = false;
  ControllerType controllerType = ControllerType::Keyboard;
  // The on-screen driving controls this car brings; the game shows and hides it.
  Ref<SceneObject> drivingControlsCanvas;

  // On-screen sources, set by the driving-controls canvas: pedals report 0..1, steering −1..1
  // (positive right). Empty sources read 0; out-of-range values are clamped, non-finite ones read
  // 0 and are logged once.
  std::function<float()> gasPedal;
  std::function<float()> brakePedal;
  std::function<float()> steeringSource;
  // Called when the mobile scheme changes, so the canvas can show the matching steering control.
  std::function<void(MobileControllerType)> onMobileControllerTypeChanged;

  // --- Feel ----------------------------------------------------------------------------------
  // Keys move the steering this many full locks per second, and let it return faster.
  float keyboardSteerRate = 2.5f;
  float keyboardSteerReturnRate = 4.0f;
  // Analogue steering is followed at up to this rate: direct to the hand, without teleporting the
  // wheels from lock to lock in one frame.
  float analogueSteerRate = 12.0f;
  // At `fullReductionKmh` and above the steering reaches only `highSpeedSteerShare` of full lock.
  // Gentle on purpose: the VehicleBody trims the wheel angle at speed as well, and the two multiply.
  float highSpeedSteerShare = 0.7f;
  float fullReductionKmh = 90.0f;
  // Automatic gearbox: below this speed a pedal press may change between forward and reverse.
  float standstillKmh = 3.0f;
  // Automatic gearbox: a pedal that brought the car to rest changes the direction once it has been
  // held this long at a standstill; released and pressed again there, it changes at once.
  float directionChangeHoldSeconds = 0.5f;
  // Pedal values below this count as released (a resting finger, a worn trigger).
  float pedalDeadZone = 0.05f;

  // --- Read by the game ----------------------------------------------------------------------
  // Current speed in km/h (magnitude), refreshed every frame from the VehicleBody.
  float speed = 0.0f;
  // The same along the car's axis: negative while it rolls backwards.
  float signedSpeed() const { return signedSpeed_; }

  // 0 = first forward gear, −1 = reverse.
  int currentGear() const { return currentGear_; }
  // The gear as the dashboard shows it: 'P' while the neutral flag is on or the automatic gearbox
  // holds the car, 'R' in reverse, 'D' forward, 'N' while the controller drives nothing (disabled,
  // or no VehicleBody on the car).
  char gearLetter() const;
  // Requests a gear: 0 (or above: the gearbox has one forward range) forward, −1 reverse. Anything
  // below −1 is logged and ignored. The automatic gearbox may change it again at the next pedal
  // press at a standstill.
  void GearChange(int targetGear);

  MobileControllerType mobileControllerType() const { return mobileControllerType_; }
  void SetMobileControllerType(MobileControllerType type);

  // What was sent to the body this frame (brake lights, dashboard).
  float gasInput() const { return gas_; }
  float brakeInput() const { return brake_; }
  float steerInput() const { return steer_; }
  // Where the player's hands hold the steering, −1..1, before the reduction at speed: what a
  // steering wheel on the screen shows.
  float handSteerInput() const { return steerHand_; }
  float creepInput() const { return creep_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Controls {
    float gas = 0, brake = 0, handbrake = 0;
    float steer = 0;
    bool steerIsDigital = false;
  };
  Controls ReadControls();
  float ReadSource(const std::function<float()>& source, float lo, float hi, bool& warned, const char* name);
  void ApplyGearbox(const Controls& c, float forwardKmh, float dt, float& throttle, float& brakeOut);
  void ApplyAutomaticGearChange(const Controls& c, float forwardKmh, float dt);
  static void ApplyBrakeOverride(float& throttle, float brakeOut);
  float SmoothSteer(const Controls& c, float dt);
  bool FindParts();

  Ref<VehicleBody> body_;
  Ref<EngineSound> engineSound_;
  bool warnedNoBody_ = false;
  bool warnedGas_ = false, warnedBrake_ = false, warnedSteer_ = false, warnedHandbrake_ = false;
  int currentGear_ = kFirstGear;
  // The automatic gearbox holds the car (until a pedal is pressed); true at the start.
  bool held_ = true;
  // The pedal against the direction of the gear (brake in forward, gas in reverse): whether its
  // press began at a standstill, and how long it has been held at one. The pedals of last frame tell
  // a fresh press from a held one.
  bool againstFromRest_ = false;
  float againstHeldSeconds_ = 0.0f;
  bool gasWasDown_ = false, brakeWasDown_ = false;
  int teleportsSeen_ = 0;
  float signedSpeed_ = 0.0f;
  float creep_ = 0.0f;
  MobileControllerType mobileControllerType_ = MobileControllerType::SteeringWheel;
  float gas_ = 0, brake_ = 0, steer_ = 0;
  // Steering before the speed reduction, so the reduction never feeds back into the ramp.
  float steerHand_ = 0;
  // Which kind of source moved the steering last, so a released key returns at the key rate.
  bool lastSteerDigital_ = false;
  int lowBeamShown_ = -1;  // -1: not applied yet
};

}  // namespace platform::vehicle
