#pragma once
// The drive kit: what makes a car model drivable by the player. On the model's root it puts the tag
// "Player2", the player's-car layer (the parking rays skip it), the chassis collider and rigid body,
// the vehicle physics with its wheels, the engine sound and the car controller, tuned from the car's
// real figures; and "HeadlightBeams", the two spot lights of the low beam, which the controller shows
// while the low beam is on. Depends on core SceneObject, physics, vehicle, the render spot light, CarSpecs and the
// parking layers.

#include "platform/vehicle/VehicleTuning.h"

namespace platform {
class SceneObject;
}

namespace content::cars {

struct CarSpec;

void DriveKit(platform::SceneObject& root, const CarSpec& spec);

// The figures the driving tune is derived from.
platform::vehicle::CarFigures FiguresOf(const CarSpec& spec);

}  // namespace content::cars
