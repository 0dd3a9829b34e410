// BrakeEnabler: held, it brakes every frame and shows the brake lights.

#include "driving/BrakeEnabler.h"

#include "platform/vehicle/VehicleBody.h"

namespace driving {

void BrakeEnabler::Start() {
  SetEnabled(false);
  if (lights) lights->SetActive(false);
}

void BrakeEnabler::BrakePointerDown() {
  SetEnabled(true);
  if (lights) lights->SetActive(true);
}

void BrakeEnabler::BrakePointerUP() {
  SetEnabled(false);
  if (lights) lights->SetActive(false);
}

void BrakeEnabler::SettingBrake() {
  auto* body = player ? player->GetComponent<platform::vehicle::VehicleBody>() : nullptr;
  if (body != nullptr) body->brake = 1.0f;
}

}  // namespace driving
