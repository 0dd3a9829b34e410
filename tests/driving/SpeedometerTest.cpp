// The speedometer: its eleven scale labels made from the template, and the needle's angle for a
// speed, from a car's real speed too.

#include <gtest/gtest.h>

#include <string>

#include "driving/Speedometer.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleBody.h"
#include "support/GameFixture.h"

namespace {

using platform::SceneObject;

// The turn about the dial's axis, degrees anticlockwise.
float TurnOf(const platform::Transform& t) {
  // The local rotation leaves out any turn of the parent, so the angle is measured against the
  // dial and not the screen.
  const glm::vec3 x = t.localRotation() * glm::vec3(1, 0, 0);
  // atan2 answers between -180 and 180, so an expected angle above 180 has to go through Wrapped
  // first: 210 becomes -150.
  return glm::degrees(std::atan2(x.y, x.x));
}

// The same angle in (-180, 180].
float Wrapped(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// Supplies the dial that the tests build on. The speedometer is added after the children it looks
// for, and no frame runs before the first test checks the labels, so its setup has to be finished
// by the time MakeDial returns.
class SpeedometerTest : public testsupport::GameTest {
 protected:
  // A dial on a canvas: a scale-label template (hidden by the speedometer) with its text, and the needle.
  driving::Speedometer& MakeDial(bool withChildren = true) {
    auto authoring = scene().BeginAuthoring();
    SceneObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<platform::ui::RectTransform>();
    canvas.AddComponent<platform::ui::Canvas>();
    SceneObject& dial = scene().CreateObject("Dial", &canvas);
    dial.AddComponent<platform::ui::RectTransform>();
    if (withChildren) {
      scene().CreateObject("Needle", &dial).AddComponent<platform::ui::RectTransform>();
      SceneObject& label = scene().CreateObject("speedLabelTemplate", &dial);
      label.AddComponent<platform::ui::RectTransform>();
      SceneObject& text = scene().CreateObject("speedText", &label);
      // The offset here and the font size below are distinctive values, by which the test can tell
      // a label copied from the template from one made afresh.
      text.AddComponent<platform::ui::RectTransform>().anchoredPosition = {100, 0};
      text.AddComponent<platform::ui::Text>("?").fontSize = 30.0f;
      scene().CreateObject("Face", &dial);
    }
    return dial.AddComponent<driving::Speedometer>();
  }
};

TEST_F(SpeedometerTest, ElevenLabelsGoRoundTheDialUprightAndTheNeedleAboveThem) {
  driving::Speedometer& meter = MakeDial();
  SceneObject& dial = meter.object();
  ASSERT_TRUE(meter.needleTransform && meter.speedLabelTemplateTransform);
  EXPECT_FALSE(meter.speedLabelTemplateTransform->activeSelf());
  EXPECT_EQ(meter.speedMax, 180.0f);

  const auto& children = dial.transform().children();
  // The three are the needle, the hidden template and the face; the template stays among the
  // children beside its eleven copies.
  ASSERT_EQ(children.size(), 3u + 11u);
  // The needle was created first of the children, so finding it last shows that it was moved
  // behind the new labels in the order.
  EXPECT_EQ(children.back()->object().name(), "Needle") << "drawn above the labels";
  const char* texts[] = {"0", "18", "36", "54", "72", "90", "108", "126", "144", "162", "180"};
  for (int i = 0; i <= 10; ++i) {
    SCOPED_TRACE(i);
    platform::Transform* label = dial.transform().Find("speedLabel" + std::to_string(i));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->object().activeSelf());
    // The scale runs clockwise from 210 degrees in ten steps of 23: label 5 stands at 95 and label
    // 10 at -20. Only labels 0 and 1, at 210 and 187, need wrapping.
    EXPECT_NEAR(TurnOf(*label), Wrapped(210.0f - 23.0f * static_cast<float>(i)), 1e-3f);
    platform::Transform* text = label->Find("speedText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->object().GetComponent<platform::ui::Text>()->text, texts[i]);
    EXPECT_EQ(text->object().GetComponent<platform::ui::Text>()->fontSize, 30.0f) << "a copy of the template";
    EXPECT_EQ(text->object().GetComponent<platform::ui::RectTransform>()->anchoredPosition, glm::vec2(100, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value. The world
    // rotation is used because the text has to undo the turn of its label.
    EXPECT_NEAR(std::abs(glm::dot(text->rotation(), glm::identity<glm::quat>())), 1.0f, 1e-5f) << "upright";
  }
}

TEST_F(SpeedometerTest, TheNeedleSweeps230DegreesClockwiseAndOnPastTheEnd) {
  driving::Speedometer& meter = MakeDial();
  struct Case {
    float speed, angle;
  };
  // The angle is 210 - speed * 230 / 180, so 36 gives 210 - 46 = 164. At 270, past speedMax, it
  // gives 210 - 345 = -135: the speed is not clamped to the scale.
  for (const Case c : {Case{90, 95}, Case{0, 210}, Case{180, -20}, Case{36, 164}, Case{270, -135}}) {
    meter.speed = c.speed;
    EXPECT_FLOAT_EQ(meter.GetSpeedRotation(), c.angle) << c.speed;
  }

  // From a car moving at 25 m/s: 90 km/h.
  SceneObject& car = scene().CreateObject("Car");
  auto& body = car.AddComponent<platform::physics::Rigidbody>();
  // Without gravity the velocity set below stays purely forward, and a fall adds nothing to the
  // speed.
  body.useGravity = false;
  auto& vehicle = car.AddComponent<platform::vehicle::VehicleBody>();
  meter.target = vehicle;
  engine.RunFrames(1);
  body.SetVelocity({0, 0, 25});
  engine.RunFrames(1);
  EXPECT_NEAR(meter.speed, 90.0f, 0.5f);
  // The two angles can be compared without Wrapped only because 95 is below 180. A test speed
  // under about 23 km/h would give an angle above 180 and need it.
  EXPECT_NEAR(TurnOf(meter.needleTransform->transform()), meter.GetSpeedRotation(), 1e-3f);
  EXPECT_NEAR(meter.GetSpeedRotation(), 95.0f, 1.0f);
}

TEST_F(SpeedometerTest, TheReadoutIsSignedWhileBackingAndTheGearLetterTakesItsColour) {
  driving::Speedometer& meter = MakeDial();
  auto text = [&](const char* name) -> platform::ui::Text& {
    SceneObject& o = scene().CreateObject(name, &meter.object());
    o.AddComponent<platform::ui::RectTransform>();
    return o.AddComponent<platform::ui::Text>();
  };
  platform::ui::Text& readout = text("Readout");
  platform::ui::Text& gear = text("Gear");
  meter.speedReadout = readout;
  meter.gearReadout = gear;

  SceneObject& car = scene().CreateObject("Car");
  auto& body = car.AddComponent<platform::physics::Rigidbody>();
  body.useGravity = false;
  body.ApplySettings();
  auto& vehicle = car.AddComponent<platform::vehicle::VehicleBody>();
  meter.target = vehicle;
  engine.RunFrames(1);
  // This frame has to run before the controller is added. The same meter must then show a gear
  // later on, so it cannot settle for what it found on the target at first.
  EXPECT_EQ(gear.text, "") << "a body without a controller has no gear to show";

  auto& controller = car.AddComponent<platform::vehicle::CarController>();
  controller.semiAutomaticGear = true;
  struct Case {
    glm::vec3 velocity;
    int gearRequest;
    bool neutral;
    const char* speedShown;
    const char* gearShown;
  };
  // Speeds are metres a second times 3.6, so 2.5 shows 9. The third case is -0.36 km/h, which must
  // read "0" and not "-0", while the letter stays R because it follows the gear and not the
  // motion. The last asks for the same gear as the first, and neutral alone turns D into P.
  const Case cases[] = {{{0, 0, 2.5f}, 0, false, "9", "D"},
                        {{0, 0, -2.5f}, -1, false, "-9", "R"},
                        {{0, 0, -0.1f}, -1, false, "0", "R"},
                        {{0, 0, 0}, 0, true, "0", "P"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speedShown);
    controller.GearChange(c.gearRequest);
    controller.neutralGear = c.neutral;
    body.SetVelocity(c.velocity);
    engine.RunFrames(2);
    EXPECT_EQ(readout.text, c.speedShown);
    EXPECT_EQ(gear.text, c.gearShown);
    // Neutral is tested before the gear request, in line with the letters: its case requests gear
    // 0, which would otherwise count as drive.
    const glm::vec4 colour = c.neutral ? meter.parkColor : c.gearRequest < 0 ? meter.reverseColor : meter.driveColor;
    EXPECT_EQ(gear.color, colour);
  }
}

TEST_F(SpeedometerTest, ADialWithoutItsPartsSaysSoAndKeepsRunning) {
  // The capture has to exist before the dial is made, because both messages are logged while
  // MakeDial runs.
  platform::LogCapture capture(engine.log());
  driving::Speedometer& meter = MakeDial(false);
  EXPECT_TRUE(capture.Contains("no speedLabelTemplate"));
  EXPECT_TRUE(capture.Contains("no Needle"));
  meter.speed = 50;
  engine.RunFrames(3);
  // With no template to copy, no labels are made. The frames before this run with a speed set and
  // no needle to turn.
  EXPECT_EQ(meter.object().transform().children().size(), 0u);
}

}  // namespace
