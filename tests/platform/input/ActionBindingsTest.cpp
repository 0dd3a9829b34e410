/*
 * Feeds scripted key and controller events through the input system and checks which action each
 * one drives, how strongly and for how long. Events set on script() are seen at the next Frame(),
 * which also moves the pressed, held and released states on, so a check on a value needs a Frame()
 * before it. Keys for one action add up, and then the strongest device wins. Sticks and triggers
 * lose their dead zone first, and a query can be narrowed to digital or analogue sources.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "InputTestSupport.h"

namespace {

using platform::input::Action;
using platform::input::ActionBinding;
using platform::input::ControllerAxis;
using platform::input::ControllerButton;
using platform::input::DefaultBindings;
using platform::input::Key;
using platform::input::SourceKind;

class ActionBindingsTest : public inputtest::InputTest {
 protected:
  static constexpr int kPad = 1;
  // Connects the pad and runs a frame, so that each test starts with a controller the input system
  // already knows.
  void SetUp() override {
    script().ConnectController(kPad, "Pad");
    Frame();
  }
};

// One default key, the action it should drive and the value it gives. The sign carries the
// direction, such as -1 for steering left.
struct KeyCase {
  Key key;
  Action action;
  float value;
};

TEST_F(ActionBindingsTest, EveryDefaultKeyDrivesItsAction) {
  const KeyCase cases[] = {
      {Key::W, Action::Gas, 1},          {Key::Up, Action::Gas, 1},       {Key::S, Action::Brake, 1},
      {Key::Down, Action::Brake, 1},     {Key::A, Action::Steer, -1},     {Key::D, Action::Steer, 1},
      {Key::Left, Action::Steer, -1},    {Key::Right, Action::Steer, 1},  {Key::Space, Action::Handbrake, 1},
      {Key::R, Action::Reset, 1},        {Key::Escape, Action::Pause, 1}, {Key::P, Action::Pause, 1},
      {Key::F11, Action::Fullscreen, 1}, {Key::J, Action::LookX, -1},     {Key::L, Action::LookX, 1},
      {Key::K, Action::LookY, -1},       {Key::I, Action::LookY, 1},      {Key::Equals, Action::MapZoom, 1},
      {Key::Minus, Action::MapZoom, -1}, {Key::C, Action::Camera, 1},     {Key::E, Action::GearUp, 1},
      {Key::Q, Action::GearDown, 1},     {Key::H, Action::Headlights, 1}, {Key::Z, Action::BlinkLeft, 1},
      {Key::X, Action::BlinkRight, 1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::string(platform::input::KeyName(c.key)));
    // Each key takes three frames: down gives pressed and held, an unchanged frame clears pressed
    // but keeps held, and up gives released and a value of 0. The key has to be up again before
    // the next case, because neighbours such as W and Up share an action and a key left down would
    // hide the next press.
    script().KeyDown(c.key);
    Frame();
    EXPECT_FLOAT_EQ(input.ActionValue(c.action), c.value);
    // Pressed and held go by the size of the value and not its sign, so a key worth -1, such as A,
    // counts too.
    EXPECT_TRUE(input.ActionPressed(c.action));
    EXPECT_TRUE(input.ActionHeld(c.action));
    Frame();
    EXPECT_FALSE(input.ActionPressed(c.action)) << "pressed only on the first frame";
    EXPECT_TRUE(input.ActionHeld(c.action));
    script().KeyUp(c.key);
    Frame();
    EXPECT_FLOAT_EQ(input.ActionValue(c.action), 0.0f);
    EXPECT_TRUE(input.ActionReleased(c.action));
  }
}

// One controller input and the action value it should give. isAxis chooses between axis with raw
// and button; the fields of the other kind are fillers and mean nothing.
struct PadCase {
  bool isAxis;
  ControllerButton button;
  ControllerAxis axis;
  float raw;
  Action action;
  float value;
};

TEST_F(ActionBindingsTest, TheControllerReachesTheSameActionsAndRange) {
  const PadCase cases[] = {
      {true, {}, ControllerAxis::TriggerRight, 1.0f, Action::Gas, 1},
      {true, {}, ControllerAxis::TriggerLeft, 1.0f, Action::Brake, 1},
      {true, {}, ControllerAxis::LeftX, -1.0f, Action::Steer, -1},
      {true, {}, ControllerAxis::LeftX, 1.0f, Action::Steer, 1},
      {false, ControllerButton::A, {}, 0, Action::Handbrake, 1},
      {false, ControllerButton::B, {}, 0, Action::Handbrake, 1},
      {false, ControllerButton::Y, {}, 0, Action::Reset, 1},
      {false, ControllerButton::Start, {}, 0, Action::Pause, 1},
      {true, {}, ControllerAxis::RightX, -1.0f, Action::LookX, -1},
      {true, {}, ControllerAxis::RightY, 1.0f, Action::LookY, -1},  // the stick pushed down looks down
      {false, ControllerButton::RightShoulder, {}, 0, Action::MapZoom, 1},
      {false, ControllerButton::LeftShoulder, {}, 0, Action::MapZoom, -1},
      {false, ControllerButton::X, {}, 0, Action::Camera, 1},
      {false, ControllerButton::DpadUp, {}, 0, Action::GearUp, 1},
      {false, ControllerButton::DpadDown, {}, 0, Action::GearDown, 1},
      {false, ControllerButton::RightStick, {}, 0, Action::Headlights, 1},
      {false, ControllerButton::DpadLeft, {}, 0, Action::BlinkLeft, 1},
      {false, ControllerButton::DpadRight, {}, 0, Action::BlinkRight, 1},
  };
  for (const PadCase& c : cases) {
    SCOPED_TRACE(std::string(c.isAxis ? ControllerAxisName(c.axis) : ControllerButtonName(c.button)));
    if (c.isAxis)
      script().ControllerAxisValue(kPad, c.axis, c.raw);
    else
      script().ControllerButtonDown(kPad, c.button);
    Frame();
    // A fully moved stick or trigger must still give a whole 1 although it has a dead zone,
    // because the range left over is stretched: (1 - d) / (1 - d) = 1.
    EXPECT_FLOAT_EQ(input.ActionValue(c.action), c.value);
    EXPECT_TRUE(input.ActionPressed(c.action));
    // Puts the input back to rest, so that the next case for the same action, such as B after A
    // for Handbrake, sees a new press.
    if (c.isAxis)
      script().ControllerAxisValue(kPad, c.axis, 0.0f);
    else
      script().ControllerButtonUp(kPad, c.button);
    Frame();
    EXPECT_FLOAT_EQ(input.ActionValue(c.action), 0.0f);
    EXPECT_TRUE(input.ActionReleased(c.action));
  }
  // Back and the remaining buttons do nothing.
  script().ControllerButtonDown(kPad, ControllerButton::Back);
  // Back is still down here, so the loop below checks both buttons at once against every action.
  script().ControllerButtonDown(kPad, ControllerButton::LeftStick);
  Frame();
  for (std::size_t a = 0; a < platform::input::kActionCount; ++a)
    EXPECT_EQ(input.ActionValue(static_cast<Action>(a)), 0.0f) << ActionName(static_cast<Action>(a));
}

TEST_F(ActionBindingsTest, TheTableBindsEveryActionFromBothDevicesButFullscreen) {
  // Reading a missing entry creates it with a count of 0, so an action without bindings shows up
  // below as 0.
  std::map<Action, int> keys, pad;
  // Whatever is not a key counts for the pad, buttons and axes alike.
  for (const ActionBinding& b : DefaultBindings()) {
    (b.source == ActionBinding::Source::Key ? keys : pad)[b.action]++;
    // Reads as: if the source is a button, that button is not Back. For the other sources the
    // button field says nothing.
    EXPECT_TRUE(b.source != ActionBinding::Source::ControllerButton || b.button != ControllerButton::Back)
        << "Back stays free for the system";
  }
  for (std::size_t i = 0; i < platform::input::kActionCount; ++i) {
    const Action a = static_cast<Action>(i);
    EXPECT_GT(keys[a], 0) << ActionName(a);
    // Checks both ways at once: each action but Fullscreen needs a controller input, and
    // Fullscreen must have none.
    EXPECT_EQ(pad[a] > 0, a != Action::Fullscreen) << ActionName(a);
  }
}

TEST_F(ActionBindingsTest, TheStrongestDeviceWinsAndKeysOnOneDeviceAddUp) {
  script().ControllerAxisValue(kPad, ControllerAxis::LeftX, -0.5f);
  Frame();
  // Kept for the comparison further down. With a dead zone of 0.2, for example, half a stick would
  // give (0.5 - 0.2) / (1 - 0.2) = 0.375, negative here.
  const float stick = input.ActionValue(Action::Steer);
  EXPECT_LT(stick, -0.3f);
  EXPECT_GT(stick, -0.5f) << "the dead zone is taken out and the rest rescaled";

  script().KeyDown(Key::D);
  Frame();
  // Strength is compared by size: the key's 1 beats the stick's smaller negative value, and the
  // two are not added together.
  EXPECT_FLOAT_EQ(input.ActionValue(Action::Steer), 1.0f) << "full key beats half a stick";

  script().KeyDown(Key::A);
  Frame();
  // D is still down from the step before, so the keys give 1 - 1 = 0 and the stick is the
  // strongest again.
  EXPECT_FLOAT_EQ(input.ActionValue(Action::Steer), stick) << "A and D cancel; the stick is left";

  // A light trigger gives a value but does not hold (or press) Gas until past half way.
  script().ControllerAxisValue(kPad, ControllerAxis::TriggerRight, 0.3f);
  Frame();
  EXPECT_GT(input.ActionValue(Action::Gas), 0.2f);
  EXPECT_FALSE(input.ActionHeld(Action::Gas));
  script().ControllerAxisValue(kPad, ControllerAxis::TriggerRight, 0.8f);
  Frame();
  // Pressed comes in the frame in which the pull passes the threshold, not when the trigger first
  // moves.
  EXPECT_TRUE(input.ActionPressed(Action::Gas));
  // With Brake at rest, the axis looked up by name gives the same value as Gas.
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), input.ActionValue(Action::Gas));
}

// What each kind of binding alone gives an action, next to the strongest of all. A fresh pad per case.
TEST_F(ActionBindingsTest, EachKindOfBindingIsReportedAlone) {
  // A mix of inputs held together, and the value expected from all sources, from the digital ones
  // (keys and pad buttons) and from the analogue ones (sticks and triggers).
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::vector<ControllerButton> buttons;
    float stickX, triggerRight;
    Action action;
    float all, digital, analogue;
  };
  // Beyond the dead zone d the range is stretched back to 0 to 1 by (raw - d) / (1 - d): raw = d
  // gives 0 and raw = 1 gives 1. The constants are used here so that the expected values follow a
  // change of dead zone.
  const float halfStick = (0.5f - platform::input::kStickDeadZone) / (1.0f - platform::input::kStickDeadZone);
  const float lightTrigger = (0.3f - platform::input::kTriggerDeadZone) / (1.0f - platform::input::kTriggerDeadZone);
  const Case cases[] = {
      {"a key beside half a stick", {Key::D}, {}, -0.5f, 0, Action::Steer, 1, 1, -halfStick},
      {"cancelling keys leave the stick", {Key::A, Key::D}, {}, -0.5f, 0, Action::Steer, -halfStick, 0, -halfStick},
      {"a stick alone", {}, {}, 0.5f, 0, Action::Steer, halfStick, 0, halfStick},
      {"a key beside a light trigger", {Key::W}, {}, 0, 0.3f, Action::Gas, 1, 1, lightTrigger},
      {"a light trigger alone", {}, {}, 0, 0.3f, Action::Gas, lightTrigger, 0, lightTrigger},
      {"a pad button is digital", {}, {ControllerButton::A}, 0, 0, Action::Handbrake, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reconnecting clears the buttons and axes set by the case before. Keys do not belong to the
    // pad, so the end of the loop lets them go, and this Frame sees that.
    script().DisconnectController(kPad);
    script().ConnectController(kPad, "Pad");
    Frame();
    for (Key k : c.keys) script().KeyDown(k);
    for (ControllerButton b : c.buttons) script().ControllerButtonDown(kPad, b);
    script().ControllerAxisValue(kPad, ControllerAxis::LeftX, c.stickX);
    script().ControllerAxisValue(kPad, ControllerAxis::TriggerRight, c.triggerRight);
    Frame();
    EXPECT_FLOAT_EQ(input.ActionValue(c.action), c.all);
    EXPECT_FLOAT_EQ(input.ActionValue(c.action, SourceKind::Digital), c.digital);
    EXPECT_FLOAT_EQ(input.ActionValue(c.action, SourceKind::Analogue), c.analogue);
    for (Key k : c.keys) script().KeyUp(k);
  }

  // Rebound to the pad's d-pad, steering stays digital: whole steps, never a range.
  input.SetBindings({ActionBinding::OfButton(Action::Steer, ControllerButton::DpadLeft, -1.0f),
                     ActionBinding::OfButton(Action::Steer, ControllerButton::DpadRight)});
  // The binding's direction of -1 turns the button's 1 into steering left. No stick takes part, so
  // the analogue share is 0.
  script().ControllerButtonDown(kPad, ControllerButton::DpadLeft);
  Frame();
  EXPECT_FLOAT_EQ(input.ActionValue(Action::Steer, SourceKind::Digital), -1.0f);
  EXPECT_FLOAT_EQ(input.ActionValue(Action::Steer, SourceKind::Analogue), 0.0f);
}

}  // namespace
