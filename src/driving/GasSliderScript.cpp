// GasSliderScript: the gas slider's steps onto the throttle, in the gear the gear slider shows.

#include "driving/GasSliderScript.h"

#include "driving/PedalBands.h"
#include "platform/log/Log.h"
#include "platform/vehicle/VehicleBody.h"

namespace driving {

void GasSliderScript::gasSliderOnPointerUP() {
  if (gasSlider) gasSlider->SetValue(0.0f);
}

void GasSliderScript::Update() {
  if (!gearSlider || !gasSlider || !car) return;
  const float gear = gearSlider->value();
  if (gear != 1.0f && gear != -1.0f) return;
  auto* body = car->GetComponent<platform::vehicle::VehicleBody>();
  if (body == nullptr) {
    if (!warned_)
      log().Info("driving", "GasSliderScript: '{}' has no VehicleBody; the gas slider drives nothing", car->name());
    warned_ = true;
    return;
  }
  if (const auto step = PedalBand(gasSlider->value())) body->throttle = gear * *step;
}

}  // namespace driving
