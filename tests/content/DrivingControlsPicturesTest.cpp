// The driving controls in the parking city, drawn: the cockpit with slider pedals, with push-button
// pedals, and in Reverse with the back-up camera's picture and its guide lines bending with the
// wheel. Saved under pictures/ for people to look at.

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "state/SavedKeys.h"
#include "support/PictureFixture.h"

namespace {

using platform::input::Key;
using testsupport::Share;

bool Green(glm::vec3 c) { return c.g > 0.6f && c.r < 0.5f && c.b < 0.55f; }
bool Red(glm::vec3 c) { return c.r > 0.7f && c.g < 0.4f && c.b < 0.4f; }

class DrivingControlsPictures : public testsupport::PictureTest {
 protected:
  void Drive(int sliderPedals) {
    engine->prefs().SetInt(state::keys::sliderPedalsON, sliderPedals);
    StartCity(1);
  }
  void Tap(Key key) {
    backends.input->scripted().TapKey(key);
    engine->Frame(1.0f / 60.0f);
    backends.renderer->Present();
  }
};

TEST_F(DrivingControlsPictures, CockpitWithSliderAndWithPushPedals) {
  Drive(1);
  const platform::render::Image rest = Shoot("driving_controls_sliders_at_rest", 40);
  // The gas pushed two thirds of the way: the fill shows how deep.
  const platform::ui::UiRect gas = RectOf("GasSlider");
  auto& finger = backends.input->scripted();
  finger.TouchBegan(1, {gas.center().x, gas.min.y + gas.size.y / 3.0f});
  const platform::render::Image sliders = Shoot("driving_controls_sliders", 3);
  finger.TouchEnded(1);
  EXPECT_GT(Share(rest, gas, Green), 0.01f) << "the green label";
  EXPECT_GT(Share(sliders, gas, Green), Share(rest, gas, Green) + 0.03f) << "the green fill";
  EXPECT_EQ(engine->Find("GasPedal"), nullptr);

  Drive(0);
  const platform::render::Image push = Shoot("driving_controls_push_pedals", 40);
  EXPECT_GT(Share(push, RectOf("GasPedal"), Green), 0.01f);
  EXPECT_EQ(engine->Find("GasSlider"), nullptr);
}

TEST_F(DrivingControlsPictures, ReverseShowsTheBackUpViewWithGuideLines) {
  Drive(1);
  Shoot("driving_controls_before_reverse", 40);
  Tap(Key::E);                                 // Park
  Tap(Key::Q);                                 // Reverse
  backends.input->scripted().KeyDown(Key::D);  // the wheels turned right
  const platform::render::Image reverse = Shoot("driving_controls_reverse", 30);
  backends.input->scripted().KeyUp(Key::D);
  ASSERT_NE(engine->Find("BackUpCameraView"), nullptr);
  const platform::ui::UiRect picture = RectOf("BackUpCameraImage");
  EXPECT_GT(Share(reverse, picture, Red), 0.003f) << "the near guide band";
  EXPECT_GT(Share(reverse, picture, testsupport::Asphalt), 0.1f) << "the road behind the car";
  EXPECT_GT(Share(reverse, RectOf("TransmissionReverse"), [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.6f; }), 0.02f)
      << "the lit R";
}

}  // namespace
