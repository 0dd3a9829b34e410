#pragma once
// Speedometer: a needle speedometer on a UI dial. When created it finds its children "Needle" and
// "speedLabelTemplate" (whose child "speedText" is a label), hides the template and makes eleven
// scale labels from it, 0, 18 ... 180 km/h, each turned to its place on the dial with its text kept
// upright, then moves the needle above them. Every frame the needle turns to the speed of `target`:
// 210° at 0, sweeping 230° clockwise to -20° at `speedMax`, and on past it above that (unclamped).
// Angles are turns about the dial's axis, anticlockwise on the screen, from pointing right. A digital
// readout, when the dial has one, shows the speed in whole km/h, with a minus while the car backs;
// a gear readout, when it has one, the gear letter of the car's CarController (P, R, N, D) in the
// gear's colour.
// Depends on core, ui (the labels) and vehicle (VehicleBody, CarController).

#include <glm/vec4.hpp>
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleBody.h"

namespace driving {

class Speedometer : public platform::Behaviour {
 public:
  static constexpr float ZERO_SPEED_ANGLE = 210.0f;  // degrees
  static constexpr float MAX_SPEED_ANGLE = -20.0f;
  static constexpr int kLabelSteps = 10;  // eleven labels, ends included

  platform::Ref<platform::vehicle::VehicleBody> target;
  platform::Ref<platform::SceneObject> needleTransform;
  platform::Ref<platform::SceneObject> speedLabelTemplateTransform;
  float speedMax = 180.0f;                         // km/h at the end of the scale
  float speed = 0.0f;                              // km/h
  platform::Ref<platform::ui::Text> speedReadout;  // optional
  platform::Ref<platform::ui::Text> gearReadout;   // optional
  // The gear letter's colours; reverse stands out.
  glm::vec4 parkColor{0.55f, 0.78f, 1.0f, 1.0f};
  glm::vec4 reverseColor{1.0f, 0.45f, 0.18f, 1.0f};
  glm::vec4 neutralColor{1.0f, 0.80f, 0.25f, 1.0f};
  glm::vec4 driveColor{0.45f, 0.95f, 0.55f, 1.0f};

  // The needle's angle for `speed`, degrees.
  float GetSpeedRotation() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void CreateSpeedLabels();
  void ShowReadouts();

  platform::Ref<platform::vehicle::VehicleBody> carOf_;  // the target `car_` was found on
  platform::Ref<platform::vehicle::CarController> car_;
  long shownSpeed_ = -1;  // what the readout shows, signed; -1 before the first
  bool shownBacking_ = false;
  char shownGear_ = 0;
};

}  // namespace driving
