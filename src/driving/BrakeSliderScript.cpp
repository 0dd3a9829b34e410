// BrakeSliderScript: the brake slider's steps onto the brake.

#include "driving/BrakeSliderScript.h"

#include "driving/PedalBands.h"
#include "platform/log/Log.h"
#include "platform/vehicle/VehicleBody.h"

namespace driving {

void BrakeSliderScript::brakeSliderOnPointerUP() {
  // Only the slider moves here; the brake follows when Update next maps the slider's value.
  if (brakeSlider) brakeSlider->SetValue(0.0f);
}

void BrakeSliderScript::Update() {
  if (!brakeSlider || !car) return;
  auto* body = car->GetComponent<platform::vehicle::VehicleBody>();
  if (body == nullptr) {
    // The flag limits the message to one, since this runs every frame.
    if (!warned_)
      log().Info("driving", "BrakeSliderScript: '{}' has no VehicleBody; the brake slider brakes nothing", car->name());
    warned_ = true;
    return;
  }
  // When PedalBand yields no step, the brake keeps its last value.
  if (const auto step = PedalBand(brakeSlider->value())) body->brake = *step;
}

}  // namespace driving
