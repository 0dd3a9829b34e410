// CarController: how keyboard, controller and on-screen controls, the gearbox flags and the
// handbrake inputs end up on the VehicleBody. No physics runs here: the car stands still, which is
// where the gear selection rules matter most.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/VehicleBody.h"
#include "support/EngineFixture.h"

namespace {

using platform::input::ControllerAxis;
using platform::input::InputSystem;
using platform::input::Key;
using platform::vehicle::CarController;
using platform::vehicle::EngineSound;
using platform::vehicle::MobileControllerType;
using platform::vehicle::VehicleBody;

// One standing car with body, engine sound and controller, driven by scripted input. Tests set
// keys or controller fields, run frames, then read the result off the body; nothing reaches it
// from a key until a frame has run.
class CarControllerTest : public testsupport::EngineTest {
 protected:
  CarControllerTest() : input(InputSystem::Install(engine, false)) {
    auto& car = scene().CreateObject("Car");
    car.SetTag("Player2");
    body = &car.AddComponent<VehicleBody>();
    sound = &car.AddComponent<EngineSound>();
    controller = &car.AddComponent<CarController>();
    input.scripted().ConnectController(1);
  }

  void Frames(int n = 1) { engine.RunFrames(n); }
  platform::input::ScriptedInput& script() { return input.scripted(); }

  // Bound in the constructor's initialiser list, which works because the engine belongs to the
  // base class and so exists first. The three pointers below do not own their components; the car
  // object does.
  InputSystem& input;
  VehicleBody* body = nullptr;
  EngineSound* sound = nullptr;
  CarController* controller = nullptr;
};

// What a raw trigger position reads after the input system's dead zone.
float Trigger(float raw) {
  // Stretches what lies above the dead zone back to 0..1. With a dead zone of 0.1, a raw 0.6 would
  // read 0.5 / 0.9, about 0.56. Meant for positions above the dead zone: below it the result is
  // negative.
  return (raw - platform::input::kTriggerDeadZone) / (1.0f - platform::input::kTriggerDeadZone);
}

// One row of the table: inputs first, expected results after. The defaults describe no input and a
// car in Drive, so a row names just what differs. Designated initialisers must follow the order of
// declaration, so a new field has to be placed with the rows in mind.
struct MappingCase {
  std::string name{};
  std::vector<Key> keys{};
  float padGas = 0, padBrake = 0;
  // Empty leaves the controller's pedal source unset, which is not the same as a pedal that reads
  // 0.
  std::optional<float> screenGas{}, screenBrake{};
  bool semiAutomatic = false;
  // Empty means GearChange is not called at all; -1 asks for reverse and 0 for first.
  std::optional<int> gearRequest{};
  bool neutral = false;
  float handbrakeInput = 0;
  bool handbrakePressed = false;
  // Expected on the body and gearbox.
  float throttle = 0, brake = 0, handbrake = 0;
  // In the controller's numbering, where first is 0. The engine sound counts first as 1, and the
  // check in the loop converts.
  int gear = 0;
  char letter = 'D';
  float creep = 0;
};

TEST_F(CarControllerTest, ControlsAndGearboxMapOntoTheBodyAtAStandstill) {
  // Throttle is signed, negative driving backwards, while brake and handbrake run from 0 to 1. The
  // rows with both pedals fit gas * (1 - brake): full gas with half brake gives 1 * 0.5 = 0.5, and
  // both keys down give 1 * 0 = 0. Between two sources for the same pedal the stronger one counts;
  // they are not added.
  const std::vector<MappingCase> cases = {
      {.name = "nothing pressed: held as parked", .letter = 'P'},
      {.name = "W drives forward", .keys = {Key::W}, .throttle = 1},
      {.name = "pad trigger is analogue", .padGas = 0.6f, .throttle = Trigger(0.6f)},
      {.name = "stronger pad beats pedal", .padGas = 0.7f, .screenGas = 0.4f, .throttle = Trigger(0.7f)},
      {.name = "stronger pedal beats pad", .padGas = 0.3f, .screenGas = 0.9f, .throttle = 0.9f},
      {.name = "pedal above range is clamped", .screenGas = 1.7f, .throttle = 1},
      {.name = "resting finger on pedal is no gas", .screenGas = 0.02f, .letter = 'P'},
      {.name = "automatic: brake at standstill reverses", .keys = {Key::S}, .throttle = -1, .gear = -1, .letter = 'R'},
      {.name = "automatic: brake pedal reverses", .screenBrake = 0.5f, .throttle = -0.5f, .gear = -1, .letter = 'R'},
      {.name = "automatic: both pedals stay forward, and the brake wins",
       .keys = {Key::W, Key::S},
       .throttle = 0,
       .brake = 1},
      {.name = "half brake halves the drive", .screenGas = 1, .screenBrake = 0.5f, .throttle = 0.5f, .brake = 0.5f},
      {.name = "semi-automatic reverse: gas drives backwards",
       .screenGas = 0.5f,
       .semiAutomatic = true,
       .gearRequest = -1,
       .throttle = -0.5f,
       .gear = -1,
       .letter = 'R'},
      {.name = "semi-automatic reverse: brake brakes",
       .padBrake = 0.8f,
       .semiAutomatic = true,
       .gearRequest = -1,
       .brake = Trigger(0.8f),
       .gear = -1,
       .letter = 'R'},
      {.name = "semi-automatic reverse, no pedal: creeps back",
       .semiAutomatic = true,
       .gearRequest = -1,
       .gear = -1,
       .letter = 'R',
       .creep = -1},
      {.name = "semi-automatic first, no pedal: creeps forward", .semiAutomatic = true, .gearRequest = 0, .creep = 1},
      {.name = "semi-automatic first: brake at standstill does not reverse",
       .keys = {Key::S},
       .semiAutomatic = true,
       .gearRequest = 0,
       .brake = 1},
      {.name = "neutral: gas does nothing", .keys = {Key::W}, .neutral = true, .letter = 'P'},
      {.name = "neutral: brake brakes and keeps the gear",
       .keys = {Key::S},
       .neutral = true,
       .brake = 1,
       .letter = 'P'},
      {.name = "neutral in semi-automatic reverse: no drive, no creep",
       .semiAutomatic = true,
       .gearRequest = -1,
       .neutral = true,
       .gear = -1,
       .letter = 'P'},
      {.name = "semi-automatic handbrake: no creep", .semiAutomatic = true, .handbrakeInput = 0.5f, .handbrake = 0.5f},
      {.name = "handbrake input passes through", .handbrakeInput = 0.5f, .handbrake = 0.5f, .letter = 'P'},
      {.name = "handbrake key beats a weaker input",
       .keys = {Key::Space},
       .handbrakeInput = 0.3f,
       .handbrake = 1,
       .letter = 'P'},
      {.name = "handbrake input above range is clamped", .handbrakeInput = 3, .handbrake = 1, .letter = 'P'},
      {.name = "on-screen handbrake toggle holds the car", .handbrakePressed = true, .handbrake = 1, .letter = 'P'},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine per case: no key, trigger or gear left over from the one before.
    platform::Engine e(testsupport::TestEngineConfig());
    e.log().SetConsoleLevel(spdlog::level::warn);
    InputSystem& in = InputSystem::Install(e, false);
    auto& car = e.activeScene().CreateObject("Car");
    auto& b = car.AddComponent<VehicleBody>();
    auto& s = car.AddComponent<EngineSound>();
    auto& cc = car.AddComponent<CarController>();
    in.scripted().ConnectController(1);
    for (Key k : c.keys) in.scripted().KeyDown(k);
    in.scripted().ControllerAxisValue(1, ControllerAxis::TriggerRight, c.padGas);
    in.scripted().ControllerAxisValue(1, ControllerAxis::TriggerLeft, c.padBrake);
    // The value is copied into the lambda, so the pedal does not refer back to the table row.
    if (c.screenGas) cc.gasPedal = [v = *c.screenGas] { return v; };
    if (c.screenBrake) cc.brakePedal = [v = *c.screenBrake] { return v; };
    cc.semiAutomaticGear = c.semiAutomatic;
    if (c.gearRequest) cc.GearChange(*c.gearRequest);
    cc.neutralGear = c.neutral;
    cc.handbrakeInput = c.handbrakeInput;
    cc.handbrakeControlPressed = c.handbrakePressed;
    e.RunFrames(2);

    EXPECT_FLOAT_EQ(b.throttle, c.throttle);
    EXPECT_FLOAT_EQ(b.brake, c.brake);
    EXPECT_FLOAT_EQ(b.handbrake, c.handbrake);
    EXPECT_EQ(cc.currentGear(), c.gear);
    // Reverse is -1 in both numberings; the controller's forward gear 0 is the sound's gear 1.
    EXPECT_EQ(s.currentGear, c.gear == -1 ? -1 : 1);
    EXPECT_EQ(cc.gearLetter(), c.letter);
    EXPECT_FLOAT_EQ(b.creep, c.creep);
  }
}

TEST_F(CarControllerTest, AutomaticGearboxSwapsPedalsInReverseAndReturnsToForward) {
  // In the automatic gearbox the brake key at a standstill selects reverse and then drives
  // backwards, so S acts as the accelerator until forward is selected again.
  script().KeyDown(Key::S);
  Frames(2);
  ASSERT_EQ(controller->currentGear(), CarController::kReverseGear);
  script().KeyUp(Key::S);
  Frames(1);
  EXPECT_EQ(controller->currentGear(), CarController::kReverseGear) << "releasing the brake keeps reverse";
  EXPECT_FLOAT_EQ(body->throttle, 0.0f);

  // Gas at a standstill in reverse selects forward again and drives.
  script().KeyDown(Key::W);
  // One frame is enough because the car has no speed here. If it were still rolling backwards, gas
  // would brake it first.
  Frames(1);
  EXPECT_EQ(controller->currentGear(), CarController::kFirstGear);
  EXPECT_FLOAT_EQ(body->throttle, 1.0f);
  EXPECT_FLOAT_EQ(body->brake, 0.0f);
  EXPECT_EQ(sound->currentGear, 1);
}

TEST_F(CarControllerTest, AutomaticHoldsTheCarAfterTheHandbrakeOrAMoveUntilTheNextPedal) {
  // A touch of gas puts it in Drive, and let go it creeps.
  script().KeyDown(Key::W);
  Frames(1);
  script().KeyUp(Key::W);
  Frames(1);
  ASSERT_EQ(controller->gearLetter(), 'D');
  ASSERT_FLOAT_EQ(body->creep, 1.0f);

  // At rest with the handbrake on it is parked, and stays so once the handbrake is off again.
  controller->handbrakeControlPressed = true;
  // The controller has to see the handbrake during a frame; setting and clearing the flag between
  // two frames would leave the car in Drive.
  Frames(1);
  controller->handbrakeControlPressed = false;
  Frames(2);
  EXPECT_EQ(controller->gearLetter(), 'P');
  EXPECT_FLOAT_EQ(body->creep, 0.0f);
  script().KeyDown(Key::S);
  Frames(1);
  EXPECT_EQ(controller->gearLetter(), 'R') << "a pedal picks its way at once";
  script().KeyUp(Key::S);
  Frames(1);
  EXPECT_FLOAT_EQ(body->creep, -1.0f);

  // Put somewhere new (a reset): held again.
  body->Teleport({5, 0, 5}, glm::identity<glm::quat>());
  // After the move the reverse gear picked above no longer creeps: the letter goes from R back to
  // P with no pedal touched.
  Frames(1);
  EXPECT_EQ(controller->gearLetter(), 'P');
  EXPECT_FLOAT_EQ(body->creep, 0.0f);

  // A controller that drives nothing shows N.
  controller->SetEnabled(false);
  // Read straight after the call, with no frame between, so the letter must follow the enabled
  // state at once.
  EXPECT_EQ(controller->gearLetter(), 'N');
  EXPECT_FLOAT_EQ(body->creep, 0.0f);
}

TEST_F(CarControllerTest, GearChangeRequestsAndBadGearsAreLogged) {
  platform::LogCapture logs(engine.log());
  controller->semiAutomaticGear = true;
  // A gear request takes effect inside the call, so the gear can be read without running a frame.
  controller->GearChange(-1);
  EXPECT_EQ(controller->currentGear(), -1);
  controller->GearChange(0);
  EXPECT_EQ(controller->currentGear(), 0);
  controller->GearChange(-1);
  // Reverse is selected just before, so that the step to 0 shows the request for gear 3 was
  // accepted and mapped to first, not ignored.
  controller->GearChange(3);  // one forward range: any forward gear is first
  EXPECT_EQ(controller->currentGear(), 0);
  // Has to come before the bad request below, since the capture keeps its lines and the message
  // would then be found.
  EXPECT_FALSE(logs.Contains("no gear"));

  controller->GearChange(-1);
  controller->GearChange(-4);
  EXPECT_EQ(controller->currentGear(), -1) << "a bad request leaves the gear alone";
  EXPECT_TRUE(logs.Contains("no gear -4"));

  // Full gas in reverse gives a throttle of -1; had the bad request moved the gear to first, it
  // would be +1.
  controller->gasPedal = [] { return 1.0f; };
  Frames(1);
  EXPECT_FLOAT_EQ(body->throttle, -1.0f) << "the last good request still holds";
}

TEST_F(CarControllerTest, KeyboardSteeringRampsWhileAnalogueFollowsTheHand) {
  script().KeyDown(Key::D);
  Frames(1);
  const float afterOneFrame = body->steering;
  EXPECT_GT(afterOneFrame, 0.0f);
  EXPECT_LT(afterOneFrame, 0.2f) << "a key press must not snap the wheels to full lock";
  Frames(30);  // half a second
  EXPECT_FLOAT_EQ(body->steering, 1.0f);
  script().KeyUp(Key::D);
  // The ramp has to land on zero exactly, without swinging past the centre or stopping just short
  // of it.
  Frames(20);
  EXPECT_FLOAT_EQ(body->steering, 0.0f) << "released keys return the wheel to the centre";

  // A stick is followed within a few frames, at its own value.
  script().ControllerAxisValue(1, ControllerAxis::LeftX, -0.6f);
  Frames(6);
  // Compared with what the input system reports, as the raw -0.6 may be reshaped on its way. The
  // bound on the next line makes sure both are not simply zero.
  EXPECT_NEAR(body->steering, input.ActionValue(platform::input::Action::Steer), 1e-5f);
  EXPECT_LT(body->steering, -0.3f);

  // The on-screen wheel beats a weaker stick, and a stronger stick beats the on-screen wheel.
  controller->steeringSource = [] { return 0.9f; };
  // Strength is judged by size, not sign: 0.9 to the right beats the stick's weaker pull to the
  // left, and later the stick's -1.0 beats 0.9.
  Frames(10);
  EXPECT_FLOAT_EQ(body->steering, 0.9f);
  script().ControllerAxisValue(1, ControllerAxis::LeftX, -1.0f);
  Frames(20);
  EXPECT_FLOAT_EQ(body->steering, -1.0f);
  EXPECT_FLOAT_EQ(controller->steerInput(), body->steering);
}

TEST_F(CarControllerTest, SteeringBoundToPadButtonsRampsLikeKeys) {
  using platform::input::ActionBinding;
  using platform::input::ControllerButton;
  // Steering now comes from two buttons, left at -1 and right at the default scale, which the full
  // lock of +1 below shows.
  input.SetBindings({ActionBinding::OfButton(platform::input::Action::Steer, ControllerButton::DpadLeft, -1.0f),
                     ActionBinding::OfButton(platform::input::Action::Steer, ControllerButton::DpadRight)});
  script().ControllerButtonDown(1, ControllerButton::DpadRight);
  Frames(1);
  EXPECT_GT(body->steering, 0.0f);
  EXPECT_LT(body->steering, 0.1f) << "a button is on or off, and gets the keys' ramp";
  Frames(30);
  EXPECT_FLOAT_EQ(body->steering, 1.0f);
  script().ControllerButtonUp(1, ControllerButton::DpadRight);
  Frames(1);
  // A released button reads zero just as a centred stick does, so this frame shows whether the
  // slow ramp is kept: from 1.0 the wheel may lose less than 0.1.
  EXPECT_GT(body->steering, 0.9f) << "and returns at the keys' rate";
}

TEST_F(CarControllerTest, BrokenSourcesReadZeroAndAreLoggedOnce) {
  platform::LogCapture logs(engine.log());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN fails every ordered comparison, so a plain range clamp may let it through. Infinity could
  // be clamped to full lock, but it has to read 0, unlike a finite value such as 1.7, which is
  // clamped to 1.
  controller->gasPedal = [nan] { return nan; };
  controller->steeringSource = [] { return std::numeric_limits<float>::infinity(); };
  controller->handbrakeInput = nan;
  // Several frames read the broken sources again and again, so the single gas pedal line counted
  // below proves the message is not repeated per frame.
  Frames(3);
  EXPECT_FLOAT_EQ(body->throttle, 0.0f);
  EXPECT_FLOAT_EQ(body->steering, 0.0f);
  EXPECT_FLOAT_EQ(body->handbrake, 0.0f);
  std::size_t gasLines = 0;
  for (const auto& line : logs.Lines())
    if (line.text.find("gas pedal") != std::string::npos) ++gasLines;
  EXPECT_EQ(gasLines, 1u);
  EXPECT_TRUE(logs.Contains("steering source"));
  EXPECT_TRUE(logs.Contains("handbrakeInput"));

  // The keyboard keeps working next to a broken pedal.
  script().KeyDown(Key::W);
  Frames(1);
  EXPECT_FLOAT_EQ(body->throttle, 1.0f);
}

TEST_F(CarControllerTest, CarWithoutBodyIsReportedAndLaterBodyIsPickedUp) {
  platform::LogCapture logs(engine.log());
  // A second car beside the fixture's own, with a controller but no body to drive; its speed must
  // stay 0 and not hold a stray value.
  auto& bare = scene().CreateObject("Bare");
  auto& cc = bare.AddComponent<CarController>();
  script().KeyDown(Key::W);
  Frames(3);
  EXPECT_TRUE(logs.Contains("no VehicleBody"));
  EXPECT_FLOAT_EQ(cc.speed, 0.0f);

  // The body arrives after the controller has already run without one. W is still down, so the
  // throttle reaching 1 in the next frame shows the controller looks for a body again.
  auto& late = bare.AddComponent<VehicleBody>();
  Frames(1);
  EXPECT_FLOAT_EQ(late.throttle, 1.0f);
}

TEST_F(CarControllerTest, DisablingTheControllerLiftsTheAccelerator) {
  script().KeyDown(Key::W);
  Frames(1);
  ASSERT_FLOAT_EQ(body->throttle, 1.0f);
  // The throttle must drop inside this call, since a disabled controller writes nothing more and
  // the body would keep its last value of 1. The two frames after it, with W still held, show that
  // it stays at 0.
  controller->SetEnabled(false);
  EXPECT_FLOAT_EQ(body->throttle, 0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(body->throttle, 0.0f);
}

TEST_F(CarControllerTest, MobileSchemeAndLowBeamReachTheirControls) {
  std::vector<MobileControllerType> seen;
  controller->onMobileControllerTypeChanged = [&](MobileControllerType t) { seen.push_back(t); };
  controller->SetMobileControllerType(MobileControllerType::Gyro);
  EXPECT_EQ(controller->mobileControllerType(), MobileControllerType::Gyro);

  platform::LogCapture logs(engine.log());
  // The cast makes a value that names no scheme. It has to be refused whole: the scheme stays
  // Gyro, and the callback's list keeps its single entry.
  controller->SetMobileControllerType(static_cast<MobileControllerType>(9));
  EXPECT_EQ(controller->mobileControllerType(), MobileControllerType::Gyro);
  EXPECT_TRUE(logs.Contains("unknown mobile control scheme"));
  EXPECT_EQ(seen, (std::vector<MobileControllerType>{MobileControllerType::Gyro}));

  auto& beams = scene().CreateObject("LowBeams");
  controller->lowBeamLights = &beams;
  // The object starts out active and the flag is off, so this first frame has to switch it off.
  // The flag is applied during a frame, which is why one runs after each change below.
  Frames(1);
  EXPECT_FALSE(beams.activeSelf());
  controller->lowBeamHeadlightsOn = true;
  Frames(1);
  EXPECT_TRUE(beams.activeSelf());
  controller->lowBeamHeadlightsOn = false;
  Frames(1);
  EXPECT_FALSE(beams.activeSelf());
}

}  // namespace
