// The handbrake toggled (one press on, the next off) or held (on while pressed), from the keyboard, a
// controller's button and the on-screen button, in the parking city; and a park completing with the
// handbrake held, paid on the pull.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/trigonometric.hpp>

#include "content/city/CityLayout.h"
#include "parking/RayScript.h"
#include "platform/input/Controller.h"
#include "platform/input/Key.h"
#include "platform/ui/RectTransform.h"
#include "state/ContentNames.h"
#include "state/SavedKeys.h"
#include "support/CityFixture.h"

namespace {

using platform::input::ControllerButton;
using platform::input::Key;

class HandbrakeModeTest : public testsupport::CityTest {
 protected:
  HandbrakeModeTest() : CityTest(NoTraffic()) {}

  void StartWith(bool hold) {
    prefs().SetInt(state::keys::handbrakeHold, hold ? 1 : 0);
    StartCity(5);
    bot->Release();
    backends.input->scripted().ConnectController(7);
    engine.RunFrames(1);
  }
  bool On() { return Detector().b == 1; }

  struct Source {
    const char* name;
    std::function<void(HandbrakeModeTest&)> down;
    std::function<void(HandbrakeModeTest&)> up;
  };
  static std::vector<Source> Sources() {
    return {
        {"the key", [](HandbrakeModeTest& t) { t.backends.input->scripted().KeyDown(Key::Space); },
         [](HandbrakeModeTest& t) { t.backends.input->scripted().KeyUp(Key::Space); }},
        {"the pad's button",
         [](HandbrakeModeTest& t) { t.backends.input->scripted().ControllerButtonDown(7, ControllerButton::A); },
         [](HandbrakeModeTest& t) { t.backends.input->scripted().ControllerButtonUp(7, ControllerButton::A); }},
        {"the on-screen button",
         [](HandbrakeModeTest& t) {
           const glm::vec2 at =
               platform::ui::RectTransform::ScreenRectOf(t.Object(std::string(state::kHandbrakeButtonName))).center();
           t.backends.input->scripted().MoveMouse(at);
           t.backends.input->scripted().MouseDown();
         },
         [](HandbrakeModeTest& t) { t.backends.input->scripted().MouseUp(); }},
    };
  }
  // Down for a few frames, then up for a few: whether it is on while held, and after.
  std::pair<bool, bool> Press(const Source& source) {
    source.down(*this);
    engine.RunFrames(6);
    const bool held = On();
    source.up(*this);
    engine.RunFrames(6);
    return {held, On()};
  }
};

TEST_F(HandbrakeModeTest, ToggledOnePressSwitchesItOnAndTheNextOff) {
  StartWith(false);
  for (const Source& source : Sources()) {
    SCOPED_TRACE(source.name);
    ASSERT_FALSE(On());
    // A tap on the button counts as it ends (a click), the key and the pad's button as they go down.
    EXPECT_TRUE(Press(source).second) << "on, and stays on when let go";
    EXPECT_FALSE(Press(source).second) << "the next press switches it off";
  }
}

TEST_F(HandbrakeModeTest, HeldItIsOnOnlyWhilePressed) {
  StartWith(true);
  for (const Source& source : Sources()) {
    SCOPED_TRACE(source.name);
    EXPECT_EQ(Press(source), std::make_pair(true, false));
    EXPECT_EQ(Press(source), std::make_pair(true, false)) << "every press the same";
  }
}

TEST_F(HandbrakeModeTest, HeldInTheBayTheParkCompletesAndPays) {
  StartWith(true);
  const int place = 12;
  PutBayAt(place);
  const content::city::Access& way = Layout().AccessTo(place);
  PutCar({way.bayCentreWS.x, way.bayCentreWS.z}, glm::degrees(std::atan2(way.entryDirection.x, way.entryDirection.y)));
  ASSERT_TRUE(Shown(state::kFingerPointingIconName)) << "four wheels in";
  const int money = prefs().GetInt(state::keys::MoneyAmount);
  backends.input->scripted().KeyDown(Key::Space);
  engine.RunFrames(3);
  EXPECT_TRUE(Shown(state::kLevelCompletePanelName));
  EXPECT_EQ(prefs().GetInt(state::keys::MoneyAmount), money + 5000);
  backends.input->scripted().KeyUp(Key::Space);
  engine.RunFrames(3);
  EXPECT_FALSE(On()) << "the completed park let the handbrake go, and letting the key go leaves it off";
}

}  // namespace
