/*
 * Maps a speed linearly to an angle on the dial, by the same rule for the needle and the scale
 * labels. Awake resolves the needle and the template and sets speedMax before CreateSpeedLabels,
 * which uses all three. From then on Update copies the target's speed, turns the needle and has
 * ShowReadouts refresh the texts.
 */
#include "driving/Speedometer.h"

#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiClone.h"
#include "state/ContentNames.h"

namespace driving {

namespace {
glm::quat TurnAboutDial(float degrees) { return platform::Transform::EulerRotation({0.0f, 0.0f, degrees}); }
}  // namespace

float Speedometer::GetSpeedRotation() const {
  // The sweep is 210 - (-20) = 230, so 90 of 180 km/h gives 210 - 0.5 * 230 = 95 degrees. speedMax
  // must not be zero, as it divides.
  const float sweep = ZERO_SPEED_ANGLE - MAX_SPEED_ANGLE;
  return ZERO_SPEED_ANGLE - speed / speedMax * sweep;
}

void Speedometer::Awake() {
  if (platform::Transform* needle = transform().Find(state::kNeedleName)) needleTransform = needle->object();
  if (platform::Transform* label = transform().Find(state::kSpeedLabelTemplateName))
    speedLabelTemplateTransform = label->object();
  speedMax = 180.0f;
  speed = 0.0f;
  if (!speedLabelTemplateTransform) {
    LogInfo("Speedometer: the dial has no speedLabelTemplate; no scale labels");
  } else {
    speedLabelTemplateTransform->SetActive(false);
    CreateSpeedLabels();
  }
  if (!needleTransform) LogInfo("Speedometer: the dial has no Needle");
}

void Speedometer::CreateSpeedLabels() {
  const float sweep = ZERO_SPEED_ANGLE - MAX_SPEED_ANGLE;
  for (int i = 0; i <= kLabelSteps; ++i) {
    // The cast keeps the fraction: step 5 gives 0.5, so angle 95 and the number 90.
    const float normalized = static_cast<float>(i) / kLabelSteps;
    platform::SceneObject& label = platform::ui::CloneUiObject(*speedLabelTemplateTransform, object());
    label.SetName("speedLabel" + std::to_string(i));
    label.transform().SetLocalRotation(TurnAboutDial(ZERO_SPEED_ANGLE - normalized * sweep));
    if (platform::Transform* textObject = label.transform().Find(state::kSpeedTextName)) {
      if (auto* text = textObject->object().GetComponent<platform::ui::Text>())
        text->text = std::to_string(std::lround(normalized * speedMax));
      // Must follow the label's own turn, which would otherwise carry the text round with it.
      textObject->SetRotation(glm::identity<glm::quat>());  // upright on the screen
    }
    label.SetActive(true);
  }
  if (needleTransform) needleTransform->transform().SetAsLastSibling();
}

void Speedometer::Update() {
  if (!target) return;
  speed = target->speedKmh();
  if (needleTransform) needleTransform->transform().SetLocalRotation(TurnAboutDial(GetSpeedRotation()));
  ShowReadouts();
}

void Speedometer::ShowReadouts() {
  // Texts are only written when what they show changes.
  if (speedReadout) {
    const long kmh = std::lround(speed);
    // A speed that rounds to 0 gets no minus: 0.4 km/h backwards reads "0", not "-0".
    const bool backing = kmh > 0 && target->forwardSpeedKmh() < 0.0f;
    // The direction is compared too, since 12 km/h forwards and backwards give the same kmh.
    if (kmh != shownSpeed_ || backing != shownBacking_) {
      speedReadout->text = (backing ? "-" : "") + std::to_string(kmh);
      shownSpeed_ = kmh;
      shownBacking_ = backing;
    }
  }
  if (!gearReadout) return;
  // Searches again when the target changes or while no controller has been found; otherwise the
  // cached one serves.
  if (carOf_.get() != target.get() || !car_) {
    carOf_ = target;
    car_ = target->object().GetComponent<platform::vehicle::CarController>();
  }
  const char gear = car_ ? car_->gearLetter() : ' ';
  // shownGear_ starts at 0, which differs from the blank, so the first pass writes even without a
  // controller.
  if (gear == shownGear_) return;
  shownGear_ = gear;
  gearReadout->text = gear == ' ' ? std::string() : std::string(1, gear);
  switch (gear) {
    case 'P': gearReadout->color = parkColor; break;
    case 'R': gearReadout->color = reverseColor; break;
    case 'N': gearReadout->color = neutralColor; break;
    default: gearReadout->color = driveColor; break;
  }
}

}  // namespace driving
