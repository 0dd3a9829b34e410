#pragma once
// OnScreenDriving: on the driving-controls canvas, the link between its touch controls and the
// player's car. A short wait after it starts it finds the car (tag "Player2") and plugs the canvas
// into the car's CarController: the steering wheel (turned by dragging round its centre, springing
// back to straight when let go), the gas and brake pedals (1 while held) and the handbrake toggle.
// Each control follows its own pointer (WheelAndPedals.h). Keys and pads keep working through the
// controller's own actions. It also returns the released wheel to straight each frame and turns the
// wheel's picture: to the finger's angle while one holds the wheel, else to the car's own steering,
// so keys and a controller's stick turn the wheel on the screen too. Depends on core, ui (Image, RectTransform), the
// wheel and pedal controls and vehicle (CarController, HandbrakeControl).

#include <vector>

#include "driving/WheelAndPedals.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Image.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/HandbrakeControl.h"

namespace driving {

class OnScreenDriving : public platform::Behaviour {
 public:
  static constexpr double kFindCarDelaySeconds = 0.2;

  // --- Controls, set when the canvas is authored --------------------------------------------
  platform::Ref<SteeringWheelControl> steeringWheel;
  platform::Ref<PedalControl> gasPedal;
  platform::Ref<PedalControl> brakePedal;
  platform::Ref<platform::vehicle::HandbrakeControl> handbrakeControl;

  // --- The wheel's look (all optional) ------------------------------------------------------
  // `wheelFrames` show the wheel picture turned in equal steps through one period of its symmetry,
  // `wheelFramePeriodDegrees` (360 for a picture without symmetry); `wheelImage` shows the frame
  // nearest the wheel's angle.
  platform::Ref<platform::ui::Image> wheelImage;
  std::vector<platform::render::ImageRef> wheelFrames;
  float wheelFramePeriodDegrees = 360.0f;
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
  // −1..1, positive right.
  float steering() const { return steeringWheel ? steeringWheel->steering() : 0.0f; }
  // 1 while the pedal is held, else 0.
  float gas() const { return gasPedal ? gasPedal->value() : 0.0f; }
  float brake() const { return brakePedal ? brakePedal->value() : 0.0f; }
  bool wheelHeld() const { return steeringWheel && steeringWheel->held(); }
  // The car the controls drive, once found.
  const platform::Ref<platform::vehicle::CarController>& car() const { return car_; }

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FindCarSoon();
  void FindCar();
  void PlugInto(platform::vehicle::CarController& controller);
  void ShowWheel();

  platform::Ref<platform::vehicle::CarController> car_;
  bool looked_ = false;
  float shownDegrees_ = 1e9f;  // what the picture shows; forces the first draw
};

}  // namespace driving
