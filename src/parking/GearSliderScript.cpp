// GearSliderScript: the gear onto the engine sound, the handbrake toggle onto the body.

#include "parking/GearSliderScript.h"

#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/VehicleBody.h"

namespace parking {

void GearSliderScript::Awake() {
  if (rayFL)
    if (auto* found = rayFL->GetComponent<RayScript>()) rayer = *found;
}

void GearSliderScript::Update() {
  if (!rayer) return;
  h = rayer->b;
  if (!car) return;
  if (gearSlider) {
    const float gear = gearSlider->value();
    auto* sound = car->GetComponent<platform::vehicle::EngineSound>();
    // Only the exact end values change the gear; at a value between them, such as 0.5, the sound
    // keeps its last gear.
    if (sound != nullptr && (gear == 1.0f || gear == -1.0f)) sound->currentGear = gear == 1.0f ? 1 : -1;
  }
  auto* body = car->GetComponent<platform::vehicle::VehicleBody>();
  if (body == nullptr) return;
  // A flag other than 0 or 1 leaves the handbrake as it was.
  if (h == 1) body->handbrake = 1.0f;
  if (h == 0) body->handbrake = 0.0f;
}

}  // namespace parking
