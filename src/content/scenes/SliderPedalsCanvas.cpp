// The slider-pedal controls of a VehicleBody car: layout and wiring.

#include "content/scenes/SliderPedalsCanvas.h"

#include <string>

#include "content/ui/GameWidgets.h"
#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "driving/Brake.h"
#include "driving/BrakeEnabler.h"
#include "driving/BrakeSliderScript.h"
#include "driving/GasSliderScript.h"
#include "parking/GearSliderScript.h"
#include "platform/core/Call.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace content {

using namespace content::ui;
using platform::Call;
using platform::Calls;
using platform::SceneObject;

// The gear is built first because both pedal scripts below take its slider as well as their own.
// The result holds plain pointers to objects living in the scene, so they are good only while
// those objects exist.
SliderPedalsCanvas BuildSliderPedalsCanvas(platform::Scene& scene, SceneObject& car, SceneObject& rayFL,
                                           SceneObject* brakeLights) {
  SliderPedalsCanvas built;
  SceneObject& root = MakeCanvas(scene, {.name = "SliderPedalsCanvas", .sortOrder = 5, .fitSafeArea = true}).object();
  built.canvas = &root;

  // The gear: a short vertical slider left of the pedals, forward at the top.
  platform::ui::Slider& gear =
      MakeSlider(root, {.name = "GearSlider",
                        .rect = {.anchor = Anchor::BottomRight, .position = {-570, -60}, .size = {90, 260}},
                        .min = -1.0f,
                        .max = 1.0f,
                        .value = 1.0f,
                        .wholeNumbers = true,
                        .direction = platform::ui::SliderDirection::BottomToTop});
  // Both labels are children of the slider, so they move with it. With BottomToTop the maximum, 1,
  // lies at the top beside D and the minimum, −1, at the bottom beside R.
  MakeLabel(gear.object(), {.name = "GearForwardLabel",
                            .rect = {.anchor = Anchor::Top, .position = {-80, 0}, .size = {60, 60}},
                            .text = "D",
                            .color = kGold,
                            .wrap = false});
  MakeLabel(gear.object(), {.name = "GearReverseLabel",
                            .rect = {.anchor = Anchor::Bottom, .position = {-80, 0}, .size = {60, 60}},
                            .text = "R",
                            .color = kGold,
                            .wrap = false});
  // Whole numbers from −1 to 1 let the slider rest at −1, 0 or 1; it starts at 1, forward.
  auto& gearScript = gear.object().AddComponent<parking::GearSliderScript>();
  gearScript.rayFL = rayFL;
  gearScript.gearSlider = gear;
  gearScript.car = car;
  built.gearSlider = &gear;

  // Counted from the right edge, gas takes 50 to 250, brake 280 to 530 and the gear 570 to 660.
  // Widening one means moving the controls to its left.
  platform::ui::Slider& gas = SliderPedal(root, "GasSlider", "GAS", kGasGreen,
                                          {.anchor = Anchor::BottomRight, .position = {-50, -50}, .size = {200, 330}});
  auto& gasScript = gas.object().AddComponent<driving::GasSliderScript>();
  gasScript.gearSlider = gear;
  gasScript.gasSlider = gas;
  gasScript.car = car;
  // Letting go of the slider is reported to the script as an event of its own, apart from changes
  // of value.
  gas.onPointerUp.Add(Call(gasScript, &driving::GasSliderScript::gasSliderOnPointerUP));
  built.gasSlider = &gas;

  platform::ui::Slider& brake =
      SliderPedal(root, "BrakeSlider", "BRAKE", kBrakeRed,
                  {.anchor = Anchor::BottomRight, .position = {-280, -50}, .size = {250, 230}});
  // Wired like the gas pedal: the script sits on its own slider and also gets the gear and the
  // car.
  auto& brakeScript = brake.object().AddComponent<driving::BrakeSliderScript>();
  brakeScript.gearSlider = gear;
  brakeScript.brakeSlider = brake;
  brakeScript.car = car;
  brake.onPointerUp.Add(Call(brakeScript, &driving::BrakeSliderScript::brakeSliderOnPointerUP));
  built.brakeSlider = &brake;

  // Held, it brakes fully and shows the brake lights.
  platform::ui::Button& button =
      MakeButton(root, {.name = "BrakeButton",
                        .rect = {.anchor = Anchor::BottomRight, .position = {-290, -310}, .size = {230, 150}},
                        .style = Style::Danger,
                        .label = "STOP",
                        .fontSize = 48});
  auto& hold = button.object().AddComponent<driving::Brake>();
  hold.player = car;
  auto& enabler = button.object().AddComponent<driving::BrakeEnabler>();
  enabler.player = car;
  // Despite the field's name this is the button's object, the one that carries the Brake component
  // added above.
  enabler.brakeScript = button.object();
  // With no brake lights the field stays unset and the button is wired just the same.
  if (brakeLights != nullptr) enabler.lights = *brakeLights;
  // Press and release are matched pairs: what Braking and BrakePointerDown begin, the two
  // PointerUP calls end. A handler added to one side needs its partner on the other.
  button.onPointerDown.Add(
      Calls(Call(hold, &driving::Brake::Braking), Call(enabler, &driving::BrakeEnabler::BrakePointerDown)));
  button.onPointerUp.Add(
      Calls(Call(hold, &driving::Brake::BrakingPointerUP), Call(enabler, &driving::BrakeEnabler::BrakePointerUP)));
  built.brakeButton = &button;
  return built;
}

}  // namespace content
