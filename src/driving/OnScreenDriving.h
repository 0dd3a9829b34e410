#pragma once
// OnScreenDriving: on the driving-controls canvas, the link between its touch controls and the
// player's car. A short wait after it starts it finds the car (tag "Player2") and plugs the canvas
// into the car's CarController: the steering wheel (turned by dragging round its centre, springing
// back to straight when let go), the gas and brake pedals and the handbrake toggle. Each control
// follows its own pointer (WheelAndPedals.h). Keys and pads keep working through the controller's own
// actions. It also returns the released wheel to straight each frame and turns the wheel's picture:
// to the finger's angle while one holds the wheel, else to the car's own steering, so keys and a
// controller's stick turn the wheel on the screen too.
//
// The canvas carries two pedal pairs: push buttons (1 while held) and sliders (0..1000, read as
// 0..1). When it starts, the saved "sliderPedalsON" picks the pair the car reads: 0 (or missing) the
// push buttons, 1 the sliders, anything else the pair as authored; the pair in use is shown, the
// other hidden, and the brake pedal's place is remembered so the canvas puts it back when shown.
//
// The steering the car reads follows the saved scheme ("inputSelected", chosen in the settings): 1
// (or missing) the wheel, 2 a pair of left and right buttons held by the thumb, 3 tilting the device
// through the input system's accelerometer (the wheel where the device has none). The controls of
// the other schemes are hidden. The canvas follows the car's mobile scheme when it changes later.
// Depends on core, prefs, input (the accelerometer), ui (Image, RectTransform, Slider, Event), the
// wheel and pedal controls and vehicle (CarController, HandbrakeControl).

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "driving/WheelAndPedals.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/HandbrakeControl.h"

namespace driving {

// A pedal as the car reads it, 0..1: a push-button pedal (1 while held) or a slider pedal (its
// 0..1000 travel). Empty reads 0.
struct PedalInput {
  static constexpr float kSliderTravel = 1000.0f;

  platform::Ref<PedalControl> button;
  platform::Ref<platform::ui::Slider> slider;

  static PedalInput Of(const platform::Ref<PedalControl>& pushButton) { return {.button = pushButton, .slider = {}}; }
  static PedalInput Of(const platform::Ref<platform::ui::Slider>& pedalSlider) {
    return {.button = {}, .slider = pedalSlider};
  }
  float value() const;
  // The control's object, or null.
  platform::SceneObject* control() const;
  explicit operator bool() const { return control() != nullptr; }
};

class OnScreenDriving : public platform::Behaviour {
 public:
  static constexpr double kFindCarDelaySeconds = 0.2;

  // --- Controls, set when the canvas is authored --------------------------------------------
  platform::Ref<SteeringWheelControl> steeringWheel;
  platform::Ref<platform::vehicle::HandbrakeControl> handbrakeControl;

  // --- The steering scheme -------------------------------------------------------------------
  // Tilted this far (the screen's right edge down steers right), the tilt steers to full lock.
  static constexpr float kTiltFullLockDegrees = 30.0f;
  platform::Ref<PedalControl> steerLeftButton;
  platform::Ref<PedalControl> steerRightButton;
  platform::vehicle::MobileControllerType steeringScheme() const { return scheme_; }
  // Shows the scheme's controls and steers from them; tilt without an accelerometer uses the wheel.
  void UseSteeringScheme(platform::vehicle::MobileControllerType scheme);
  // −1..1 from an accelerometer reading (m/s², the screen's frame), positive right; 0 when level
  // or with no reading.
  static float TiltSteering(glm::vec3 acceleration);

  // --- The pedals ---------------------------------------------------------------------------
  std::int32_t sliderPedalsON = 0;  // the saved choice, read when the canvas starts
  platform::Ref<PedalControl> gasButtonSimple;
  platform::Ref<PedalControl> brakeButtonSimple;
  platform::Ref<platform::ui::Slider> gasSlider;    // 0..1000
  platform::Ref<platform::ui::Slider> brakeSlider;  // 0..1000
  // The pedals the car reads; authored as one pair, replaced by the saved choice when it starts.
  PedalInput gasButton;
  PedalInput brakeButton;
  // Where the brake pedal in use stands (its anchored position), once the choice is made.
  glm::vec2 brakeButtonHome{0.0f};
  bool hasBrakeButtonHome = false;
  // Fired when the brake pedal in use goes down (its value leaves 0) and when it comes back up, for
  // the brake lights; a canvas hidden with the brake down fires the release.
  platform::ui::Event<> onBrakePressed;
  platform::ui::Event<> onBrakeReleased;

  // --- The wheel's look (all optional) ------------------------------------------------------
  // The wheel's picture, standing straight; its object is turned about its pivot to the wheel's
  // angle, so a picture of any spokes turns true.
  platform::Ref<platform::ui::Image> wheelImage;
  // A mark at the top of the rim when the wheel is straight, carried round with it; anchored at the
  // wheel's centre, `wheelMarkRadius` layout units out.
  platform::Ref<platform::ui::RectTransform> wheelMark;
  float wheelMarkRadius = 0.0f;

  // --- Read by the car ----------------------------------------------------------------------
  // Positive clockwise (steering right); 0 without a wheel.
  float wheelDegrees() const { return steeringWheel ? steeringWheel->degrees() : 0.0f; }
  // The angle the wheel's picture shows: the finger's while one holds the wheel, else the car's
  // steering (keys, a stick) turned to the wheel's degrees.
  float shownWheelDegrees() const;
  // −1..1, positive right, from the controls of the scheme in use.
  float steering() const;
  // 0..1: a push-button pedal is 1 while held, a slider pedal its depth.
  float gas() const { return gasButton.value(); }
  float brake() const { return brakeButton.value(); }
  bool brakeDown() const { return brakeDown_; }
  bool wheelHeld() const { return steeringWheel && steeringWheel->held(); }
  // The car the controls drive, once found.
  const platform::Ref<platform::vehicle::CarController>& car() const { return car_; }

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ChooseSteering();
  void ChoosePedals();
  void ShowPedals();
  void WatchBrake();
  void FindCarSoon();
  void FindCar();
  void PlugInto(platform::vehicle::CarController& controller);
  void ShowWheel();

  platform::Ref<platform::vehicle::CarController> car_;
  platform::vehicle::MobileControllerType scheme_ = platform::vehicle::MobileControllerType::SteeringWheel;
  bool looked_ = false;
  bool brakeDown_ = false;
  float shownDegrees_ = 1e9f;  // what the picture shows; forces the first draw
};

}  // namespace driving
