// Brake: press and release of a brake button onto the VehicleBody's brake.

#include "driving/Brake.h"

#include "platform/vehicle/VehicleBody.h"

namespace driving {

void Brake::Start() { SetBrake(0.0f); }
void Brake::Braking() { SetBrake(1.0f); }
void Brake::BrakingPointerUP() { SetBrake(0.0f); }

void Brake::SetBrake(float value) {
  auto* body = player ? player->GetComponent<platform::vehicle::VehicleBody>() : nullptr;
  if (body != nullptr) body->brake = value;
}

}  // namespace driving
