#pragma once
// OnScreenDriving: on the driving-controls canvas, the link between its touch controls and the
// player's car. A short wait after it starts it finds the car (tag "Player2") and plugs the canvas
// into the car's CarController: the steering wheel (turned by dragging round its centre, springing
// back to straight when let go), the gas and brake push-buttons (1 while held) and the handbrake
// toggle. Keys and pads keep working through the controller's own actions. It also turns the wheel's
// picture. Depends on core, input (pointer positions), ui (Button, Image, RectTransform) and vehicle
// (CarController, HandbrakeControl).

#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/HandbrakeControl.h"

namespace driving {

class OnScreenDriving : public platform::Behaviour {
 public:
  static constexpr double kFindCarDelaySeconds = 0.2;

  // --- Controls, set when the canvas is authored --------------------------------------------
  platform::Ref<platform::ui::Button> steeringWheel;
  platform::Ref<platform::ui::Button> gasPedal;
  platform::Ref<platform::ui::Button> brakePedal;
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

  // --- Feel ---------------------------------------------------------------------------------
  // Degrees the wheel turns each way for full lock.
  float maxWheelDegrees = 180.0f;
  // How fast a released wheel returns to straight, degrees per real second.
  float returnDegreesPerSecond = 720.0f;
  // Near the centre a finger's angle jumps about: inside this share of the wheel's radius the
  // wheel holds still.
  float deadCentreShare = 0.15f;

  // --- Read by the car ----------------------------------------------------------------------
  // Positive clockwise (steering right), within ±maxWheelDegrees.
  float wheelDegrees() const { return wheelDegrees_; }
  // −1..1, positive right.
  float steering() const;
  // 1 while the pedal button is held, else 0.
  float gas() const { return Held(gasPedal); }
  float brake() const { return Held(brakePedal); }
  bool wheelHeld() const { return heldPointer_.has_value(); }
  // The car the controls drive, once found.
  const platform::Ref<platform::vehicle::CarController>& car() const { return car_; }

  // Bound to the wheel button's pointer down / up.
  void WheelPointerDown();
  void WheelPointerUp();

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static float Held(const platform::Ref<platform::ui::Button>& pedal);
  void FindCarSoon();
  void FindCar();
  void PlugInto(platform::vehicle::CarController& controller);
  void FollowPointer();
  void ShowWheel();
  // The pointer's angle round the wheel's centre (degrees, 0 up, clockwise), or none near the centre.
  std::optional<float> PointerAngle(glm::vec2 screenPoint) const;

  platform::Ref<platform::vehicle::CarController> car_;
  bool looked_ = false;
  float wheelDegrees_ = 0.0f;
  std::optional<int> heldPointer_;
  std::optional<float> lastPointerAngle_;
  float shownDegrees_ = 1e9f;  // what the picture shows; forces the first draw
  bool warnedNoInput_ = false;
};

}  // namespace driving
