#pragma once
// Puts the driving parts on a car model's root: the chassis collider and rigid body, the vehicle
// physics with its wheels, and the car controller, tuned from the car's real figures. Called by each
// car template after its objects exist.

#include "platform/vehicle/VehicleTuning.h"

namespace platform {
class SceneObject;
}

namespace content::cars {

struct CarSpec;

void AttachDriving(platform::SceneObject& root, const CarSpec& spec);

// The figures the driving tune is derived from.
platform::vehicle::CarFigures FiguresOf(const CarSpec& spec);

}  // namespace content::cars
